// The card view control hosted by a small container window, driven by
// posted mouse input: the events it raises, in order and with their
// arguments, and what the engine does when the program leaves them.
#include "layout/win/CardViewControl.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "WindowTestKit.h"
#include "framework/FwOleControlSite.h"
#include "layout/core/Engine.h"
#include "layout/core/FlapOutline.h"
#include "layout/core/FrameClipboard.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/SystemFrameClipboard.h"
#include "layout/win/GdiFontMetrics.h"

namespace qn::pcx {
namespace {

// One event as the sink received it: the id and the arguments flattened to numbers, in declared
// order. Arguments that are no plain number leave a marker: -2 for a boolean by reference, -3 for
// a list, -4 for a string by reference.
struct Raised {
    DISPID id;
    std::vector<long> args;
};

// The container's event sink: records every event and answers from a table
// (or a hook); a "may copy" question is answered yes unless told otherwise.
class RecordingSink final : public IDispatch {
public:
    // Grows until a test clears it. Pointers returned by Last() point into this vector, so a
    // further event or a clear() makes them stale.
    std::vector<Raised> raised;
    // Keyed by event id; an entry here overrides what the hook returned for the same event.
    std::map<DISPID, long> answers;
    // Runs inside Invoke, while the control is still waiting for its answer, so a test can call
    // the engine back in the middle of a gesture.
    std::function<long(const Raised&)> hook;
    bool mayCopy = true;
    // Appended to by each list argument and not emptied when a test clears raised.
    std::vector<std::wstring> listed;  // the items of a list argument
    // While this is empty the caller's string is left as it came.
    std::wstring tip;                  // written into a text argument by reference

    std::vector<DISPID> Ids() const
    {
        std::vector<DISPID> ids;
        for (const Raised& r : raised)
            ids.push_back(r.id);
        return ids;
    }
    // Searches from the newest event backwards, so an event raised twice gives its latest
    // arguments; null when it was not raised since the last clear.
    const Raised* Last(DISPID id) const
    {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it)
            if (it->id == id)
                return &*it;
        return nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // The events interface is answered with the same IDispatch pointer, since events arrive
        // through Invoke.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kCardViewEventsIid) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The sink is a member of the fixture, so its lifetime is not counted: the fixed results here
    // and in Release() keep callers from ever bringing it to zero.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        Raised r{id, {}};
        // DISPPARAMS holds its arguments last to first, so counting down restores the declared
        // order. With two arguments the loop visits 1, then 0; with null params it visits nothing.
        for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
            VARIANT& v = params->rgvarg[i];
            // A boolean by reference is a question: the answer is written through the pointer, and
            // the marker records that the question was asked. This happens before the hook runs.
            if (v.vt == (VT_BOOL | VT_BYREF)) {
                *v.pboolVal = mayCopy ? VARIANT_TRUE : VARIANT_FALSE;
                r.args.push_back(-2);
            } else if (v.vt == (VT_BSTR | VT_BYREF)) {
                // Under the automation rules a string handed back by reference becomes the
                // caller's to free, hence a fresh BSTR rather than a pointer into tip.
                if (!tip.empty())
                    *v.pbstrVal = SysAllocString(tip.c_str());
                r.args.push_back(-4);
            } else if (v.vt == VT_DISPATCH) {
                // A list: its items by index from 1.
                for (long n = 1;; ++n) {
                    VARIANT index, item;
                    VariantInit(&index);
                    VariantInit(&item);
                    index.vt = VT_I4;
                    index.lVal = n;
                    DISPPARAMS one{&index, nullptr, 1, 0};
                    // The first index that fails ends the list, so no count is needed: a list of
                    // two is read at 1 and 2 and stops at 3.
                    if (FAILED(v.pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &one, &item, nullptr,
                                                  nullptr)))
                        break;
                    // Copied into a wstring before VariantClear frees the item's own string.
                    listed.emplace_back(item.bstrVal);
                    VariantClear(&item);
                }
                r.args.push_back(-3);
            } else if (v.vt == VT_I2) {
                // Only the 16-bit member is valid for this type. It is widened with its sign, so
                // 0x8000 is recorded as -32768.
                r.args.push_back(v.iVal);
            } else if (v.vt == VT_BOOL) {
                // VARIANT_TRUE is -1; recording it as 1 keeps it apart from the negative markers.
                r.args.push_back(v.boolVal ? 1 : 0);
            } else {
                r.args.push_back(v.lVal);
            }
        }
        // Recorded before the hook is called, so events the hook itself causes line up after this
        // one. The hook gets the local r, which stays valid even if the vector grows meanwhile.
        raised.push_back(r);
        long answer = hook ? hook(r) : 0;
        // The table is looked up last and wins over the hook, so a test can change one answer
        // while its hook stays installed.
        if (const auto it = answers.find(id); it != answers.end())
            answer = it->second;
        // A caller that wants no answer passes null. Otherwise the answer is a long, 0 unless the
        // test says differently, which for event 46 leaves the work to the engine.
        if (result) {
            VariantInit(result);
            result->vt = VT_I4;
            result->lVal = answer;
        }
        return S_OK;
    }
};

// The container: a plain top-level window.
HWND MakeHost(int width, int height)
{
    // The class is registered once per process, on the first call; registering the same name again
    // would fail. If the registration fails the atom is 0 and MakeHost returns null.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CardViewTestHost";
        return RegisterClassW(&wc);
    }();
    // WS_CLIPCHILDREN keeps the host from painting over the control it holds.
    return atom ? CreateWindowExW(0, L"CardViewTestHost", L"card view", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                  width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)
                : nullptr;
}

// The fixture card at 100 % in a view of a small container window.
class CardViewTest : public ::testing::Test {
public:
    // The record gets its zoom before the control is attached, and the sink is connected before
    // that too, so events raised while binding already reach it. A failed ASSERT leaves early with
    // the later members still null.
    void SetUp() override
    {
        text::InstallGdiMetrics();
        PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        data->zoomByPercent = 1;
        data->zoomPercent = 100;
        data->frameLinesShown = 1;
        host = MakeHost(520, 720);
        ASSERT_TRUE(host);
        control = CardViewControl::Create(host, {0, 0, 500, 680}, 100, WS_VISIBLE);
        ASSERT_TRUE(control);
        window = control->View().Window();
        ASSERT_EQ(control->Advise(&sink, &cookie), S_OK);
        ASSERT_EQ(PCX_AttachZuri(card.doc, static_cast<IDispatch*>(control)), 1);
        // Shown without activation, so a test run does not take the keyboard focus.
        ShowWindow(host, SW_SHOWNOACTIVATE);
        // Handles the messages that creating and showing the windows left in the queue, so a test
        // starts from a settled view.
        pctest::PumpPending();
    }
    void TearDown() override
    {
        // SetUp may have stopped before the host existed.
        if (host)
            DestroyWindow(host);  // takes the control with it
        // The metrics are shared by the whole engine, so what SetUp installed is taken out again
        // for the tests that follow.
        text::SetEngineMetrics(nullptr);
    }

    // Turns paper units, hundredths of a millimetre, into client pixels. The scale is read at each
    // call, so a point taken before a zoom or a scroll is out of date afterwards.
    POINT At(std::int32_t x, std::int32_t y) const
    {
        const PaintScale s = control->View().Scale();
        return {s.X(x), s.Y(y)};
    }
    // For the picture frame {1000, 8000, 5000, 13000} this is the pixel at unit (3000, 10500).
    POINT Centre(int index) const
    {
        const PcxRect& r = PCX_GetAreaData(card.doc, index)->rect;
        return At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Post(UINT message, POINT at, WPARAM keys = 0, short wheel = 0) { pctest::PostMouse(window, message, at, keys, wheel); }
    // Press, two moves and a release, dx pixels to the right and dy down.
    void Drag(POINT from, int dx, int dy, WPARAM keys = 0)
    {
        // Nothing is handled until the pump at the end, so the whole gesture is queued first. For
        // dx 40 and dy 20 the pointer goes to +20,+10, then to +40,+20, and is released there.
        Post(WM_LBUTTONDOWN, from, keys | MK_LBUTTON);
        Post(WM_MOUSEMOVE, {from.x + dx / 2, from.y + dy / 2}, keys | MK_LBUTTON);
        Post(WM_MOUSEMOVE, {from.x + dx, from.y + dy}, keys | MK_LBUTTON);
        // The release is posted without MK_LBUTTON: the button state in a mouse message is that
        // after the change.
        Post(WM_LBUTTONUP, {from.x + dx, from.y + dy}, keys);
        pctest::PumpPending();
    }
    // Expected rectangles go through the view's own conversion, so they carry the same rounding as
    // the drag they are compared with.
    std::int32_t Units(int pixels) const { return control->View().Scale().Units(pixels); }

    pcxtest::CardFixture card;  // picture frame 3 at {1000, 8000, 5000, 13000}
    // Area indexes into the fixture's document; they hold as long as the fixture creates its
    // frames in the same order.
    static constexpr int kPicture = 3;
    static constexpr int kText = 4;
    RecordingSink sink;
    HWND host = nullptr;
    HWND window = nullptr;
    // Not owned: it goes with the host's window, so it must not be used after DestroyWindow(host).
    CardViewControl* control = nullptr;
    DWORD cookie = 0;
};

// Compares the whole list of ids for each gesture, so an extra or misplaced event fails just as a
// missing one does.
TEST_F(CardViewTest, EachGestureRaisesItsEventsInOrder)
{
    struct Case {
        const char* name;
        // The fixture is passed in because the lambdas in the table capture nothing.
        std::function<void(CardViewTest&)> gesture;
        std::vector<DISPID> events;
    };
    const std::vector<Case> cases = {
        {"click", [](CardViewTest& t) {
             t.Post(WM_LBUTTONDOWN, t.Centre(kPicture), MK_LBUTTON);
             t.Post(WM_LBUTTONUP, t.Centre(kPicture));
         }, {49}},
        {"drag", [](CardViewTest& t) { t.Drag(t.Centre(kPicture), 40, 20); }, {49, 21, 21, 46}},
        {"ctrl_drag", [](CardViewTest& t) { t.Drag(t.Centre(kPicture), 40, 20, MK_CONTROL); }, {49, 21, 21, 44, 45}},
        {"corner_drag", [](CardViewTest& t) {
             // The click selects the frame, which gives its corner a handle to drag. The press on
             // the handle finds the frame already selected, so 49 appears once, from the click.
             t.Post(WM_LBUTTONDOWN, t.Centre(kPicture), MK_LBUTTON);
             t.Post(WM_LBUTTONUP, t.Centre(kPicture));
             t.Drag(t.At(5000, 13000), 30, 30);
         }, {49, 21, 21, 46}},
        {"double_click", [](CardViewTest& t) { t.Post(WM_LBUTTONDBLCLK, t.Centre(kPicture), MK_LBUTTON); }, {49, 51}},
        {"right_click_frame", [](CardViewTest& t) { t.Post(WM_RBUTTONUP, t.Centre(kPicture)); }, {49, 4}},
        {"right_click_paper", [](CardViewTest& t) { t.Post(WM_RBUTTONUP, t.At(9700, 14500)); }, {4}},
        {"ctrl_wheel", [](CardViewTest& t) { t.Post(WM_MOUSEWHEEL, t.Centre(kPicture), MK_CONTROL, WHEEL_DELTA); }, {52}},
        {"wheel_scrolls", [](CardViewTest& t) { t.Post(WM_MOUSEWHEEL, t.Centre(kPicture), 0, -WHEEL_DELTA); }, {}},
        {"rubber_band", [](CardViewTest& t) { t.Drag(t.At(500, 7500), t.At(5500, 13500).x - t.At(500, 7500).x,
                                                      t.At(5500, 13500).y - t.At(500, 7500).y); }, {49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame still selected from the previous case would raise no 49 when pressed, so each
        // case starts with nothing selected.
        PCX_ReleaseSelect(card.doc);
        // With the history empty, the undo loop at the end of the case takes back this gesture's
        // edits and no others.
        PCX_UndoClear(card.doc);
        // Cleared after the release of the selection, so that anything it raises is not counted as
        // part of the gesture.
        sink.raised.clear();
        c.gesture(*this);
        // Needed for the gestures that only post; Drag() has already pumped its own messages.
        pctest::PumpPending();
        EXPECT_EQ(sink.Ids(), c.events);
        // Put the frame back where the fixture has it.
        while (PCX_Undo(card.doc)) {
        }
    }
}

TEST_F(CardViewTest, DragOffersTheRectangleAndTheEngineAppliesItWhenLeft)
{
    const PcxRect before = PCX_GetAreaData(card.doc, kPicture)->rect;
    PcxRect offered{};
    // While event 46 is being raised the engine can be asked for the offered rectangle; type and
    // frame id from the arguments lead to the frame's number. Returning 0 means not handled.
    sink.hook = [&](const Raised& r) {
        if (r.id == 46)
            PCX_GetFrameRectZuri(card.doc, PCX_GetNumberFromZuri(card.doc, r.args[0], r.args[1]), &offered);
        return 0L;
    };
    Drag(Centre(kPicture), 40, 20);
    // Entry 0 is the selection event, 49. The first 21 follows with 24, and the last one, at the
    // end of the drag, carries 0, so the two 21s bracket the gesture rather than count its moves.
    const Raised* hintStart = &sink.raised[1];
    EXPECT_EQ(hintStart->args, std::vector<long>{24});
    EXPECT_EQ(sink.Last(21)->args, std::vector<long>{0});
    ASSERT_TRUE(sink.Last(46));
    EXPECT_EQ(sink.Last(46)->args, (std::vector<long>{5, PCX_GetAreaData(card.doc, kPicture)->frameId}));
    const PcxRect moved{before.left + Units(40), before.top + Units(20), before.right + Units(40),
                        before.bottom + Units(20)};
    EXPECT_TRUE(offered == moved);
    // Not handled: the engine took the rectangle, as an undoable edit.
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == moved);
    // The whole drag is a single step: one undo has to bring back the rectangle exactly.
    EXPECT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == before);

    // Handled: the program's business; the record stays.
    sink.answers[46] = 1;
    // The hook is still installed and still returns 0; the entry in answers overrides it.
    Drag(Centre(kPicture), 40, 20);
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == before);
}

// Pulls the bottom-right corner sideways only, so any change in height has to come from the
// proportional rule: without a key the shape is kept, with Ctrl the width alone changes, and with
// Shift the shape is kept and the centre stays in place.
TEST_F(CardViewTest, ResizeFollowsTheShiftAndCtrlRules)
{
    // The frame has to be selected first, or a press on its corner would find no handle.
    Post(WM_LBUTTONDOWN, Centre(kPicture), MK_LBUTTON);
    Post(WM_LBUTTONUP, Centre(kPicture));
    pctest::PumpPending();
    const PcxRect before = PCX_GetAreaData(card.doc, kPicture)->rect;  // 40 x 50 mm
    struct Case {
        WPARAM keys;
        bool proportional;
        bool aboutCentre;
    };
    for (const Case& c : {Case{0, true, false}, Case{MK_CONTROL, false, false}, Case{MK_SHIFT, true, true}}) {
        SCOPED_TRACE(c.keys);
        Drag(At(before.right, before.bottom), 40, 0, c.keys);
        const PcxRect r = PCX_GetAreaData(card.doc, kPicture)->rect;
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int w0 = before.right - before.left, h0 = before.bottom - before.top;
        EXPECT_GT(w, w0);
        // The frame starts at 4000 x 5000 units, a ratio of 0.8. Were it widened to 5000, the
        // height would have to become 6250. The tolerance covers rounding to whole units.
        if (c.proportional)
            EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(w0) / h0, 0.01);
        else
            EXPECT_EQ(h, h0);
        // Halving and rounding can shift the computed centre, so two units, 0.02 mm, are allowed;
        // without Shift the left edge must not move at all.
        if (c.aboutCentre)
            EXPECT_NEAR((r.left + r.right) / 2, (before.left + before.right) / 2, 2);
        else
            EXPECT_EQ(r.left, before.left);
        // Takes back the resize, so the next case grabs the corner where before has it.
        ASSERT_EQ(PCX_Undo(card.doc), 1);
    }
}

// On a copying drag the program creates the new record inside event 45 and the engine supplies the
// rest: the place, the picture, the selection and a single undo step.
TEST_F(CardViewTest, CtrlDragLetsTheProgramMakeTheCopyAtTheDraggedPlace)
{
    const PcxRect source = PCX_GetAreaData(card.doc, kPicture)->rect;
    PcxRect copyRect{};
    sink.hook = [&](const Raised& r) {
        if (r.id != 45)
            return 0L;
        // As the program does: a new area of the source's type with the new id.
        const std::int32_t pair[2] = {r.args[0], PCX_GetDocumentData(card.doc)->areaCounts[r.args[0]]};
        // The call's result is one more than the index of the new area.
        const int index = PCX_CreateNewArea(card.doc, pair) - 1;
        PCX_GetAreaData(card.doc, index)->frameId = r.args[2];
        PCX_GetFrameRectZuri(card.doc, index, &copyRect);
        // Tells the engine that the copy was made; for the other events the hook returns 0 and
        // changes nothing.
        return 1L;
    };
    const int count = PCX_GetAreaCount(card.doc);
    Drag(Centre(kPicture), 40, 20, MK_CONTROL);
    ASSERT_TRUE(sink.Last(45));
    EXPECT_EQ(sink.Last(45)->args[0], 5);
    EXPECT_EQ(sink.Last(45)->args[1], PCX_GetAreaData(card.doc, kPicture)->frameId);
    // The third argument is the id meant for the copy, and it must differ from the source's or the
    // two frames could not be told apart.
    EXPECT_NE(sink.Last(45)->args[2], sink.Last(45)->args[1]);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), count + 1);
    EXPECT_TRUE(copyRect == (PcxRect{source.left + Units(40), source.top + Units(20), source.right + Units(40),
                                     source.bottom + Units(20)}));
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == source);
    // The program made the record; the picture came along with it, and the
    // copy is what is selected now.
    const int copy = count;
    // New areas go to the end, so the count taken before the drag is the index of the copy: with 6
    // areas before, the copy is number 6.
    PcxSize sourceSize{}, copySize{};
    ASSERT_EQ(PCX_GetPictureSize(card.doc, kPicture, &sourceSize), 0);
    ASSERT_EQ(PCX_GetPictureSize(card.doc, copy, &copySize), 0);
    EXPECT_EQ(copySize.cx, sourceSize.cx);
    EXPECT_EQ(copySize.cy, sourceSize.cy);
    // Without this, two empty pictures would pass the comparisons above.
    EXPECT_GT(copySize.cx, 0);
    EXPECT_EQ(PCX_IsSelected(card.doc, copy), 1);
    EXPECT_EQ(PCX_IsSelected(card.doc, kPicture), 0);
    // One step takes the copy away again, and the next brings it back.
    EXPECT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), count);
    EXPECT_EQ(PCX_Redo(card.doc), 1);
    ASSERT_EQ(PCX_GetAreaCount(card.doc), count + 1);
    // The redo has to bring back the picture too, not just the record.
    ASSERT_EQ(PCX_GetPictureSize(card.doc, copy, &copySize), 0);
    EXPECT_EQ(copySize.cx, sourceSize.cx);

    // The program says a frame may not be copied: no copy is offered.
    sink.raised.clear();
    sink.mayCopy = false;
    Drag(Centre(kPicture), 40, 20, MK_CONTROL);
    EXPECT_EQ(sink.Last(45), nullptr);
    // Still one more than at the start, because the redo above left the first copy in place.
    EXPECT_EQ(PCX_GetAreaCount(card.doc), count + 1);
}

TEST(CardViewRulers, MarksStayReadableAtEveryZoom)
{
    struct Case {
        int zoom;
        RulerMarks marks;
    };
    // 96 dpi: 3.78 pixels per millimetre at 100 %.
    const Case cases[] = {
        {100, {1, 5, 10}}, {400, {1, 5, 10}}, {50, {2, 10, 20}}, {25, {5, 10, 50}}, {10, {10, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // A unit is a hundredth of a millimetre, so this is pixels per millimetre. At 50 % that is
        // 1.89: marks 1 mm apart would nearly touch, and the 2 mm step puts them 3.78 pixels
        // apart. At 10 %, steps of 10 mm give the same distance.
        const RulerMarks m = RulerMarksFor(PaintScale::Of(c.zoom, 96).pixelsPerUnit * 100);
        EXPECT_EQ(m.tick, c.marks.tick);
        EXPECT_EQ(m.longTick, c.marks.longTick);
        EXPECT_EQ(m.label, c.marks.label);
        // A label that is no multiple of the tick would stand where no mark is drawn.
        EXPECT_EQ(m.label % m.tick, 0);
    }
}

TEST_F(CardViewTest, ScrollBarsAndRulersFollowTheRecord)
{
    // At 200 % the postcard is larger than the window.
    const auto apply = [&](int percent, int bars, int rulers) {
        PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        data->zoomPercent = percent;
        data->horizontalScrollBar = data->verticalScrollBar = bars;
        data->horizontalRuler = data->verticalRuler = rulers;
        // The record is written directly, which the view does not notice by itself; this call
        // makes it take over the new zoom, bars and rulers.
        PCX_OnSize(card.doc);
        pctest::PumpPending();
    };
    apply(200, 1, 1);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
    RECT client{};
    GetClientRect(window, &client);
    const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    const PaintScale at200 = PaintScale::Of(200, 96);
    SCROLLINFO v{sizeof v, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &v));
    // nMax is the last position, not a length, hence the + 1. A card 148 mm high takes 148 / 25.4
    // * 96 * 2 = 1118.7, so 1119 pixels, plus a margin above and one below.
    EXPECT_EQ(v.nMax + 1, std::lround(at200.Length(data->paperRect.bottom)) + 2 * CardView::kMargin);
    // The page is what remains visible below the horizontal ruler, not the full client height.
    EXPECT_EQ(static_cast<LONG>(v.nPage), client.bottom - kRulerPixels);
    // The card starts right of and below the rulers.
    EXPECT_EQ(At(0, 0).x, kRulerPixels + CardView::kMargin);
    EXPECT_EQ(At(0, 0).y, kRulerPixels + CardView::kMargin);

    // A line is a tenth of the page; nothing goes past either end.
    const LONG page = static_cast<LONG>(v.nPage), line = page / 10, last = v.nMax - page + 1;
    // If the range were shorter than a line, the first step would already stop at the end and the
    // table would prove little.
    ASSERT_GT(last, line);
    // The steps build on each other. With a range of 1000 and a page of 400, line is 40 and last
    // is 600, so the positions run 40, 440, 400, 600, 600, 600, 0, 0, 0.
    const struct {
        int request;
        LONG position;  // of the vertical bar afterwards
    } steps[] = {
        {SB_LINEDOWN, line},
        {SB_PAGEDOWN, std::min(line + page, last)},
        {SB_LINEUP, std::min(line + page, last) - line},
        {SB_BOTTOM, last},
        {SB_PAGEDOWN, last},
        {SB_LINEDOWN, last},
        {SB_TOP, 0},
        {SB_PAGEUP, 0},
        {SB_LINEUP, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.request);
        PostMessageW(window, WM_VSCROLL, MAKEWPARAM(step.request, 0), 0);
        pctest::PumpPending();
        // The view's own position, the system's scroll bar and the place where the paper is drawn
        // are checked separately, because each could move without the others.
        EXPECT_EQ(control->View().ScrollPosition().y, step.position);
        EXPECT_EQ(GetScrollPos(window, SB_VERT), step.position);
        EXPECT_EQ(At(0, 0).y, kRulerPixels + CardView::kMargin - step.position);
    }

    // The rulers are marked in millimetres from the paper's corner: the
    // 10 mm marks run across their whole band.
    PostMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    pctest::PumpPending();
    // Paints at once, so the capture shows the scrolled state.
    UpdateWindow(window);
    const pctest::Capture shown = pctest::CaptureClient(window);
    pctest::SaveScreenshot(shown, "cardview-rulers");
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Unit 1000 is the 10 mm mark, found with the same mapping as the card, so ruler and paper
    // must agree. The outermost pixels of the band are left out.
    for (int y = 4; y < kRulerPixels - 2; ++y)
        EXPECT_EQ(shown.At(At(1000, 0).x, y), ink) << y;
    for (int x = 4; x < kRulerPixels - 2; ++x)
        EXPECT_EQ(shown.At(x, At(0, 1000).y), ink) << x;

    // Scrolled right until the picture frame lies under the vertical ruler:
    // a press on the ruler selects nothing.
    PCX_ReleaseSelect(card.doc);
    // Stops once the frame's left edge is at or before the middle of the ruler, so the press below
    // falls within the frame's width. The loop relies on the horizontal range being long enough
    // for that.
    while (At(PCX_GetAreaData(card.doc, kPicture)->rect.left, 0).x > kRulerPixels / 2) {
        PostMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
        pctest::PumpPending();
    }
    sink.raised.clear();
    const POINT onRuler{kRulerPixels / 2, Centre(kPicture).y};
    Post(WM_LBUTTONDOWN, onRuler, MK_LBUTTON);
    Post(WM_LBUTTONUP, onRuler);
    Post(WM_LBUTTONDBLCLK, onRuler, MK_LBUTTON);
    pctest::PumpPending();
    // Neither a selection event nor a double-click event may come from the ruler, although the
    // frame extends beneath it.
    EXPECT_TRUE(sink.raised.empty());
    EXPECT_EQ(PCX_IsSelected(card.doc, kPicture), 0);

    // Switched off, the bars and rulers go and the card fills the window.
    apply(200, 0, 0);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(control->View().Rulers().left, 0);
    // The ruler's width drops out of the card's position, while the scroll position still counts.
    EXPECT_EQ(At(0, 0).x, CardView::kMargin - control->View().ScrollPosition().x);
    // At 100 % the card fits: the bars the record asks for stay, unusable.
    apply(100, 1, 0);
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &v));
    // With the whole card in view there is nothing to scroll, so the position has to be back at 0.
    EXPECT_EQ(control->View().ScrollPosition().y, 0);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(CardViewTest, TheProgramGivesTheTipOfTheFrameUnderThePointer)
{
    sink.tip = L"絵や写真";
    sink.answers[55] = 1;
    // TipTextAt is called directly and answers at once, so nothing needs pumping.
    EXPECT_EQ(control->View().TipTextAt(Centre(kPicture)), L"絵や写真");
    ASSERT_TRUE(sink.Last(55));
    // The frame is named by its id, not its index; -4 is the sink's marker for the string to be
    // filled in.
    EXPECT_EQ(sink.Last(55)->args, (std::vector<long>{PCX_GetAreaData(card.doc, kPicture)->frameId, -4}));
    // Not answered: no tip, whatever was written.
    sink.answers[55] = 0;
    EXPECT_EQ(control->View().TipTextAt(Centre(kPicture)), L"");
    // Over the bare paper the program is not asked.
    sink.raised.clear();
    // The sink would now say yes, so an empty tip over the paper can only mean that the question
    // was not put.
    sink.answers[55] = 1;
    EXPECT_EQ(control->View().TipTextAt(At(9700, 14500)), L"");
    EXPECT_TRUE(sink.raised.empty());
}

TEST_F(CardViewTest, ClicksReportWhatTheyHitAndWhere)
{
    Post(WM_LBUTTONDBLCLK, At(9700, 14500), MK_LBUTTON);
    Post(WM_RBUTTONUP, Centre(kPicture));
    Post(WM_RBUTTONUP, At(9700, 14500));
    Post(WM_MOUSEWHEEL, Centre(kPicture), MK_CONTROL, -WHEEL_DELTA);
    pctest::PumpPending();
    // No frame is hit, so the place of the frame id holds -1. The cast is needed because the sink
    // records the kind with its sign, as -32768.
    EXPECT_EQ(sink.Last(51)->args, (std::vector<long>{static_cast<short>(0x8000), -1}));
    POINT screen = Centre(kPicture);
    // The menu event gives screen coordinates, while Centre() gives client ones.
    ClientToScreen(window, &screen);
    // Last() would find only the second of the two menu events, so both are collected in order.
    const auto menus = [&] {
        std::vector<std::vector<long>> found;
        for (const Raised& r : sink.raised)
            if (r.id == 4)
                found.push_back(r.args);
        return found;
    }();
    ASSERT_EQ(menus.size(), 2u);
    // The kind is 16 over the picture frame and 1 over bare paper.
    EXPECT_EQ(menus[0], (std::vector<long>{16, screen.x, screen.y}));
    EXPECT_EQ(menus[1][0], 1);
    // The program is asked for 90 % and sets it itself; the view does not zoom.
    EXPECT_EQ(sink.Last(52)->args, std::vector<long>{90});
    EXPECT_EQ(control->View().ZoomPercent(), 100);
}

TEST_F(CardViewTest, ArrowKeysNudgeTheSelectionAndDeleteGoesToTheProgram)
{
    PCX_SelectArea(card.doc, kPicture, 1);
    const PcxRect before = PCX_GetAreaData(card.doc, kPicture)->rect;
    PostMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    pctest::PumpPending();
    // Each key moves the frame by 10 units, 0.1 mm; the two together shift it right and down while
    // its size stays the same.
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect ==
                (PcxRect{before.left + 10, before.top + 10, before.right + 10, before.bottom + 10}));
    // Selecting raises 49, then each key offers its own rectangle through 46. The sink answers 0,
    // so the engine applies both; the hint event 21 of a mouse drag does not occur.
    EXPECT_EQ(sink.Ids(), (std::vector<DISPID>{49, 46, 46}));
}

TEST_F(CardViewTest, InquiryTakesTheProgramsAnswerOrTheDefault)
{
    Document& d = *Engine::Instance().Find(card.doc);
    // The sink answers 0 here, so the last argument, the default, comes back.
    EXPECT_EQ(Inquire(d, 0x01010001, 0, 0, 2), 2);
    EXPECT_EQ(sink.Last(24)->args, (std::vector<long>{0x01010001, 0, 0}));
    sink.hook = [&](const Raised& r) {
        // The answer travels through this call, made while the event is being raised; the hook's
        // return of 1 says that there is one.
        if (r.id == 24)
            PCX_SetInquireInstructionResult(card.doc, 6);
        return 1L;
    };
    EXPECT_EQ(Inquire(d, 0x01010A2F, 4, 0, 2), 6);
    // The answer is not kept for the next question.
    sink.hook = nullptr;
    // Same question and same default as before: a 6 here would be left over from the previous
    // answer.
    EXPECT_EQ(Inquire(d, 0x01010A2F, 4, 0, 2), 2);
}

TEST_F(CardViewTest, UndoAsksTheProgramFirst)
{
    Drag(Centre(kPicture), 40, 20);
    sink.raised.clear();
    ASSERT_EQ(PCX_Undo(card.doc), 1);
    const std::vector<DISPID> ids = sink.Ids();
    ASSERT_FALSE(ids.empty());
    // The question, 48, has to come before any event that the undo itself causes. The sink answers
    // 0, which lets the undo go ahead.
    EXPECT_EQ(ids.front(), 48);
    EXPECT_EQ(sink.raised.front().args, std::vector<long>{0});
}

TEST_F(CardViewTest, ClosingTheDocumentLeavesTheViewEmptyAndSafe)
{
    PCX_Close(card.doc);
    // Gives the fixture an open document again in place of the handle just closed. The new one is
    // not attached, so the view stays unbound.
    card.doc = PCX_Open();
    EXPECT_EQ(control->View().Bound(), nullptr);
    Post(WM_LBUTTONDOWN, {100, 100}, MK_LBUTTON);
    Post(WM_LBUTTONUP, {100, 100});
    pctest::PumpPending();
    EXPECT_TRUE(sink.raised.empty());
    // A handle that is no document binds nothing.
    EXPECT_EQ(PCX_AttachZuri(reinterpret_cast<PCXDOC>(&sink), static_cast<IDispatch*>(control)), 0);
    EXPECT_EQ(PCX_AttachZuri(card.doc, nullptr), 0);
}

TEST_F(CardViewTest, FrameAutomationMovesAndResizesTheFrame)
{
    IDispatch* frame = PCX_GetIDispatch(card.doc, kPicture);
    ASSERT_TRUE(frame);
    // Captures frame by reference, so after frame is set to the text frame further down, this
    // helper and put() work on that one.
    auto id = [&](const wchar_t* name) {
        DISPID found = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(frame->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK) << name;
        return found;
    };
    auto put = [&](const wchar_t* name, VARIANT value) {
        // Automation requires the value of a property put to be a named argument with this id,
        // even though it is the only one.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&value, &named, 1, 1};
        return frame->Invoke(id(name), IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    };
    auto get = [&](const wchar_t* name) {
        VARIANT result;
        VariantInit(&result);
        DISPPARAMS none{};
        frame->Invoke(id(name), IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
        return result;
    };
    VARIANT off{}, on{}, width{}, height{};
    off.vt = on.vt = VT_BOOL;
    off.boolVal = VARIANT_FALSE;
    on.boolVal = VARIANT_TRUE;
    width.vt = height.vt = VT_R8;
    // Sizes are given in millimetres: 60.0 becomes 6000 units and 30.5 becomes 3050.
    width.dblVal = 60.0;
    height.dblVal = 30.5;
    const PcxRect before = PCX_GetAreaData(card.doc, kPicture)->rect;
    EXPECT_EQ(put(L"AutoUpdateGuideLine", off), S_OK);
    EXPECT_EQ(put(L"Width", width), S_OK);
    EXPECT_EQ(put(L"Height", height), S_OK);
    // While AutoUpdateGuideLine is off the new sizes are held back, and the record must not show
    // them yet.
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == before);
    EXPECT_EQ(put(L"AutoUpdateGuideLine", on), S_OK);
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect ==
                (PcxRect{before.left, before.top, before.left + 6000, before.top + 3050}));
    EXPECT_DOUBLE_EQ(get(L"Width").dblVal, 60.0);
    EXPECT_DOUBLE_EQ(get(L"HOffset").dblVal, before.left / 100.0);
    EXPECT_EQ(get(L"BehindOfBG").boolVal, VARIANT_FALSE);
    // Width and height were applied together when the update was switched on, so one undo takes
    // back both.
    EXPECT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == before);
    frame->Release();

    // A text frame enters character editing.
    IDispatch* text = PCX_GetIDispatch(card.doc, kText);
    ASSERT_TRUE(text);
    frame = text;
    EXPECT_EQ(put(L"CharacterEdit", on), S_OK);
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(text->Invoke(id(L"ClearAttribute"), IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.lVal, 0);
    EXPECT_EQ(PCX_GetCharacterFormatMode(card.doc), 1);
    // The object outlives its frame safely.
    PCX_DeleteArea(card.doc, kText);
    // The name still has to resolve, since id() checks that; it is the call itself that must fail
    // once the frame is gone.
    EXPECT_NE(put(L"CharacterEdit", off), S_OK);
    text->Release();
    // Address-side frames have none.
    EXPECT_EQ(PCX_GetIDispatch(card.doc, 1), nullptr);
}

TEST_F(CardViewTest, ShowsTheCardWithSelectionHandles)
{
    PCX_SelectArea(card.doc, kPicture, 1);
    UpdateWindow(window);
    // Leaves the view time to finish painting before it is captured.
    pctest::PumpFor(100);
    const pctest::Capture capture = pctest::CaptureClient(window);
    pctest::SaveScreenshot(capture, "cardview-view");
    // The picture frame's bottom-right handle is drawn in black.
    const POINT corner = At(5000, 13000);
    // The mask keeps the three colour bytes and drops the high byte, which carries no colour.
    EXPECT_EQ(capture.At(corner.x, corner.y) & 0xFFFFFF, 0u);
    // Outside the paper the view is the work-space grey, not white.
    EXPECT_NE(capture.At(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}

// An envelope's open flap stands outside its card on the side its paper data
// names; the page is the card and the flap, the card beside a left or top one.
TEST_F(CardViewTest, AnEnvelopeShowsItsFlapBesideTheCard)
{
    constexpr int kEnvelope = 5;  // 長形3号, 120 x 235 mm
    // In hundredths of a millimetre: the flap is 32 mm deep.
    constexpr std::int32_t kWidth = 12000, kHeight = 23500, kFlap = 3200;
    // sideWord is where the paper data puts the flap, side is the side of the document being
    // shown, and shown is the expected result as an index into places below.
    struct Case {
        const char* label;
        std::int32_t sideWord, senderMode, side;
        int shown;  // -1 none, else 0 left, 1 top, 2 right
    };
    const Case cases[] = {
        {"top, addressee side", 1, 2, 0, 1},
        {"left, addressee side", 0, 2, 0, 0},
        {"right, addressee side", 2, 2, 0, 2},
        {"right, sender side", 2, 4, 0, 2},
        {"the back of the card has none", 1, 2, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PcxPaperSettings paper{};
        paper.paperId = kEnvelope;
        paper.documentDirection = 1;
        paper.postalBoxCount = 7;
        paper.senderMode = c.senderMode;
        paper.pageShift = kFlap;
        paper.pageShiftSide = c.sideWord;
        const std::int32_t margins[4] = {0, 0, 0, 0};
        ASSERT_TRUE(PCX_SetDocumentPaper(card.doc, &paper, margins));
        PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        data->side = c.side;
        // At 50 % the tallest page, card and top flap at 267 mm, takes about 505 pixels and fits
        // the window.
        data->zoomPercent = 50;
        // Side and zoom were written straight into the record, so the view has to be told to paint
        // again.
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        pctest::PumpFor(50);
        const pctest::Capture capture = pctest::CaptureClient(window);
        if (c.sideWord == 1 && c.side == 0)
            pctest::SaveScreenshot(capture, "cardview-envelope-flap");
        const std::optional<FlapOutline> flap = control->View().Flap();
        ASSERT_EQ(flap.has_value(), c.shown >= 0);
        // The middle of each place a flap may take: white only where it is.
        const std::int32_t x0 = c.shown == 0 ? kFlap : 0, y0 = c.shown == 1 ? kFlap : 0;
        // x0 and y0 are the card's corner on the page. With a top flap y0 is 3200 and the points
        // are (-1600, 14950), (6000, 1600) and (13600, 14950): left of the card, on the flap, and
        // right of the card.
        const POINT places[3] = {At(x0 - kFlap / 2, y0 + kHeight / 2), At(x0 + kWidth / 2, y0 - kFlap / 2),
                                 At(x0 + kWidth + kFlap / 2, y0 + kHeight / 2)};
        // Checked both ways: the flap's place must be white and the other two must not be. With
        // shown at -1 no place matches, so none may be white.
        for (int place = 0; place < 3; ++place)
            EXPECT_EQ((capture.At(places[place].x, places[place].y) & 0xFFFFFF) == 0xFFFFFFu, place == c.shown)
                << "place " << place;
        // The card itself lies beside the flap; the page's corner left of
        // or above it is the work space's grey.
        const POINT inside = At(x0 + kWidth - 500, y0 + kHeight - 500);
        EXPECT_EQ(capture.At(inside.x, inside.y) & 0xFFFFFF, 0xFFFFFFu);
        // With a left or top flap the point lies 1 mm inside the page's corner, where the flap
        // tapers. Otherwise the card itself begins at that corner, so the point is taken 1 mm to
        // the left of it.
        const POINT corner = At(x0 > 0 || y0 > 0 ? 100 : -100, 100);
        EXPECT_NE(capture.At(corner.x, corner.y) & 0xFFFFFF, 0xFFFFFFu) << "the flap's tapered corner";
    }
}

}  // namespace
}  // namespace qn::pcx

namespace qn::pcx {
namespace {

TEST(CardViewControl, ContainersMakeItByItsClassAndFindItsEvents)
{
    // Has to come first: the lookup by class id below finds what was registered here.
    RegisterCardViewControl();
    const FwCreateInProcControlProc create = FwFindInProcControl(kCardViewClsid);
    ASSERT_TRUE(create);
    HWND parent = MakeHost(300, 300);
    IDispatch* dispatch = nullptr;
    const FwControlCreateParams params{nullptr, WS_VISIBLE, {0, 25, 300, 300}, parent, 101, nullptr, 0};
    // Returns the window and, through the last argument, a reference to the control that the test
    // must release.
    HWND window = create(kCardViewClsid, params, &dispatch);
    ASSERT_TRUE(window);
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(GetDlgCtrlID(window), 101);
    EXPECT_EQ(GetParent(window), parent);
    IProvideClassInfo2* info = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)), S_OK);
    GUID events{};
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_TRUE(events == kCardViewEventsIid);
    info->Release();
    // The "reset pointer interaction" method the program calls before a verb.
    DISPID reset = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(L"ResetMode");
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &reset), S_OK);
    VARIANT zero;
    VariantInit(&zero);
    zero.vt = VT_I4;
    DISPPARAMS args{&zero, nullptr, 1, 0};
    EXPECT_EQ(dispatch->Invoke(reset, IID_NULL, 0, DISPATCH_METHOD, &args, nullptr, nullptr, nullptr), S_OK);
    // Until a document is bound the control shows an empty grey area.
    pcxtest::CardFixture card;
    EXPECT_EQ(PCX_AttachZuri(card.doc, dispatch), 1);
    // The test gives up its reference while the window still exists, so what is left of the
    // control's life ends with the window.
    dispatch->Release();
    DestroyWindow(parent);  // the control goes with its window
    // The document outlives the control here, and must not keep pointing at a view that no longer
    // exists.
    EXPECT_EQ(Engine::Instance().Find(card.doc)->view, nullptr);
    SetFrameClipboard(nullptr);
}

TEST(SystemFrameClipboard, FramesTravelOnTheSystemClipboardWithTheirText)
{
    InstallSystemFrameClipboard();
    pcxtest::CardFixture card;
    PCX_SelectArea(card.doc, 4, 1);  // the text frame "謹賀新年"
    // -1 stands for the selected frames; an index copies that one frame.
    ASSERT_EQ(PCX_Copy(card.doc, -1), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL text = GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(text);
    // The handle belongs to the clipboard, so the text is copied out and the handle is unlocked
    // but not freed.
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(text))), L"謹賀新年");
    GlobalUnlock(text);
    CloseClipboard();
    // An empty second document, so its single area afterwards can only be the pasted one.
    PCXDOC other = PCX_Open();
    EXPECT_EQ(PCX_Paste(other), 1);
    ASSERT_EQ(PCX_GetAreaCount(other), 1);
    EXPECT_EQ(pcxtest::Text(PCX_GetAreaData(other, 0)->frameText), u"謹賀新年");
    // Something else on the clipboard is no frame.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Removes the frame along with its text, so the paste below has nothing to take and returns 0.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(PCX_Paste(other), 0);
    PCX_Close(other);
    // The clipboard object is shared by the process; later tests start without one.
    SetFrameClipboard(nullptr);
}

}  // namespace
}  // namespace qn::pcx

namespace qn::pcx {
namespace {

TEST_F(CardViewTest, TypingEditsTheSelectedTextFrameInPlace)
{
    PcxAreaRecord* frame = PCX_GetAreaData(card.doc, kText);
    // Copied out now, because the checks further down fetch the record afresh instead of relying
    // on this pointer.
    const std::int32_t frameId = frame->frameId;
    PCX_SelectArea(card.doc, kText, 1);
    for (wchar_t ch : std::wstring(L"おめでとう"))
        PostMessageW(window, WM_CHAR, ch, 1);
    // Takes back the last of the five characters, so four are added after the four already in the
    // frame.
    PostMessageW(window, WM_CHAR, L'\b', 1);
    pctest::PumpPending();
    EXPECT_EQ(pcxtest::Text(PCX_GetAreaData(card.doc, kText)->frameText), u"謹賀新年おめでと");
    ASSERT_TRUE(sink.Last(56));
    EXPECT_EQ(sink.raised[1].id, 56);  // after the selection, before any text
    EXPECT_EQ(sink.raised[1].args, (std::vector<long>{1, frameId}));
    // The view names the edited frame by its index, whereas event 56 gives its id.
    EXPECT_EQ(control->View().EditedArea(), kText);

    // The program's paste command while editing inserts the clipboard's text.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const wchar_t pasted[] = L"髙橋";
    // sizeof counts the closing zero, which CF_UNICODETEXT needs: two characters and the zero make
    // 6 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    std::memcpy(GlobalLock(block), pasted, sizeof pasted);
    GlobalUnlock(block);
    // From here on the system owns the block, so it is not freed.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    PostMessageW(window, WM_COMMAND, kTextPaste, 0);
    pctest::PumpPending();
    EXPECT_EQ(pcxtest::Text(PCX_GetAreaData(card.doc, kText)->frameText), u"謹賀新年おめでと髙橋");
    UpdateWindow(window);
    pctest::SaveScreenshot(pctest::CaptureClient(window), "cardview-editing");

    // Escape ends editing.
    PostMessageW(window, WM_CHAR, 0x1B, 1);
    pctest::PumpPending();
    // Event 56 marks both ends of editing: 1 when it begins, 0 when it is over.
    EXPECT_EQ(sink.Last(56)->args, (std::vector<long>{0, frameId}));
    EXPECT_EQ(control->View().EditedArea(), -1);
    // Typing with a picture frame selected edits nothing.
    PCX_ReleaseSelect(card.doc);
    PCX_SelectArea(card.doc, kPicture, 1);
    sink.raised.clear();
    PostMessageW(window, WM_CHAR, L'a', 1);
    pctest::PumpPending();
    EXPECT_EQ(sink.Last(56), nullptr);
}

}  // namespace
}  // namespace qn::pcx

namespace qn::pcx {
namespace {

TEST_F(CardViewTest, DroppedFilesAreReportedWithThePlaceOfTheDrop)
{
    const std::wstring files[] = {L"Z:\\写真\\年賀状 2027.jpg", L"Z:\\住所録.csv"};
    // A drop's file list is one run of zero-terminated names, closed by a further zero. The zeros
    // are added as characters, since appending an empty literal would add nothing.
    std::wstring list;
    for (const std::wstring& f : files)
        list += f + L'\0';
    list += L'\0';
    // GHND also clears the block, which leaves fNC at 0: the point is then in client coordinates,
    // the kind that At() gives.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    // The offset from the start of the block to the names, which follow directly after the header.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = At(3000, 10500);
    drop->fWide = TRUE;
    std::memcpy(drop + 1, list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    // The receiver of this message is the one to free the block, so the test does not touch it
    // again.
    PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    pctest::PumpPending();
    const Raised* dropped = sink.Last(12);
    ASSERT_TRUE(dropped);
    ASSERT_EQ(dropped->args.size(), 4u);
    // The arguments are the number of files, the list, which the sink records as -3, and the place
    // in paper units.
    EXPECT_EQ(dropped->args[0], 2);
    // The drop point was rounded to a pixel, and at 100 % one pixel is 25.4 / 96 mm, about 26
    // units, so the way back may be off by that much.
    EXPECT_NEAR(dropped->args[2], 3000, 30);
    EXPECT_NEAR(dropped->args[3], 10500, 30);
    EXPECT_EQ(sink.listed, (std::vector<std::wstring>{files[0], files[1]}));
}

}  // namespace
}  // namespace qn::pcx

namespace qn::pcx {
namespace {

TEST_F(CardViewTest, AnswersTheCommandStatusQuestions)
{
    // A value that no question here answers with, so a callback that wrote nothing would show.
    int answer = -7;
    Drag(Centre(kPicture), 40, 20);  // one step to undo
    ASSERT_EQ(control->View().StatusCallback(1120, nullptr, &answer), 0);
    // One number holds two answers: the low word says whether there is a step to undo, the high
    // word whether there is one to redo. After the undo the result is 1 << 16, or 65536.
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(PCX_Undo(card.doc), 1);
    ASSERT_EQ(control->View().StatusCallback(1120, nullptr, &answer), 0);
    EXPECT_EQ(answer, 1 << 16);

    MemoryFrameClipboard clipboard;
    SetFrameClipboard(&clipboard);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The system clipboard is emptied too, so nothing left on it can count as something to paste.
    EmptyClipboard();
    CloseClipboard();
    ASSERT_EQ(control->View().StatusCallback(1, nullptr, &answer), 0);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(PCX_Copy(card.doc, kPicture), 1);
    ASSERT_EQ(control->View().StatusCallback(1, nullptr, &answer), 0);
    EXPECT_EQ(answer, 1);
    // The clipboard is a local object, so it has to be taken out before the test returns.
    SetFrameClipboard(nullptr);

    pcxtest::Assign(PCX_GetDocumentData(card.doc)->title, u"年賀状2027");
    wchar_t title[MAX_PATH] = {};
    // The type behind the last pointer depends on the question: a text buffer for 10, an int for
    // the others asked here.
    ASSERT_EQ(control->View().StatusCallback(10, nullptr, title), 0);
    EXPECT_EQ(std::wstring(title), L"年賀状2027");
    // -1 is the answer to an unknown question, as opposed to 0 with an answer written.
    EXPECT_EQ(control->View().StatusCallback(99, nullptr, &answer), -1);
}

// Picture frames answer for the picture control: the selection is of that
// kind while a picture frame is among its frames, and of no other kind.
TEST_F(CardViewTest, TheSelectionIsOfThePictureKindWhileItHoldsAPicture)
{
    const struct {
        const char* name;
        std::vector<int> selected;
        const wchar_t* progId;
        int answer;
    } cases[] = {
        {"nothing selected", {}, L"QN.PictureCtrl.1", 0},
        {"a text frame", {kText}, L"QN.PictureCtrl.1", 0},
        {"a picture frame", {kPicture}, L"QN.PictureCtrl.1", 1},
        {"text, then the picture", {kText, kPicture}, L"QN.PictureCtrl.1", 1},
        {"the picture, then text", {kPicture, kText}, L"QN.PictureCtrl.1", 1},
        {"a picture asked as a movie", {kPicture}, L"QN.MovieCtrl.1", 0},
        {"a picture asked as a chart", {kPicture}, L"QN.Chart.1", 0},
        {"another version of the control", {kPicture}, L"QN.PictureCtrl.2", 0},
    };
    for (const auto& c : cases) {
        // Selecting with 1 adds to what is already selected, so each case has to begin with an
        // empty selection.
        PCX_ReleaseSelect(card.doc);
        for (int index : c.selected)
            PCX_SelectArea(card.doc, index, 1);
        int answer = -7;
        // "No" is a valid answer too: the call returns 0 and writes 0. The full name is compared,
        // so another version number does not match.
        ASSERT_EQ(control->View().StatusCallback(1003, c.progId, &answer), 0) << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
    int answer = -7;
    EXPECT_EQ(control->View().StatusCallback(1003, nullptr, &answer), -1) << "no name asked";
}

}  // namespace
}  // namespace qn::pcx
