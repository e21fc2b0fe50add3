// The hue/saturation field, the value bar and the gradation edit under Wine:
// clicks and drags at the edges, the property puts that are refused, the
// events their parent receives, and the accessibility text input; the
// radio groups given as windows.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "PickerTestKit.h"
#include "controls/color/ColorControlProxy.h"
#include "controls/color/ColorControls.h"
#include "controls/color/QNColorBar.h"
#include "controls/color/QNColorEdit.h"
#include "controls/color/QNGradationBar.h"
#include "controls/color/QNGradationEdit.h"
#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/PaletteStore.h"
#include "framework/FwEventSinkMap.h"
#include "misc/core/MemoryKeyStore.h"
#include "tests/common/WindowTestKit.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/dialog/RadioGroupWindows.h"

namespace {

// One event as the parent received it: control id, event number, arguments.
struct Fired {
    UINT id;
    DISPID dispid;
    // Held in declared order, the first argument of the event first, so an expected list can be
    // written the way the event is declared.
    std::vector<long> args;
    bool operator==(const Fired&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of Fired values
// fails, so the message shows id, event number and arguments instead of raw bytes.
void PrintTo(const Fired& f, std::ostream* os) {
    *os << "{" << f.id << ", " << f.dispid << ",";
    for (long a : f.args)
        *os << " " << a;
    *os << "}";
}

// Stands in for the dialog that owns the controls. It takes their events out of the command
// routing and keeps them in fired until a test clears the list, so a test that counts events must
// clear it after its own setup calls.
class RecordingParent : public CFwWnd {
public:
    std::vector<Fired> fired;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override {
        // Ordinary commands and calls without event data go on to the base class; past this point
        // extra is known to be a non-null CFwControlEvent.
        if (code != FW_CN_EVENT || !extra)
            return CFwWnd::OnCmdMsg(id, code, extra, info);
        auto* event = static_cast<CFwControlEvent*>(extra);
        Fired f{id, event->m_dispid, {}};
        // DISPPARAMS stores its arguments last first, so walking from cArgs - 1 down to 0 restores
        // the declared order. The test before the decrement keeps the unsigned index from running
        // below 0, also when cArgs is 0.
        if (DISPPARAMS* params = event->m_pDispParams)
            for (UINT i = params->cArgs; i-- > 0;)
                f.args.push_back(params->rgvarg[i].vt == VT_I2 ? params->rgvarg[i].iVal : params->rgvarg[i].lVal);
        fired.push_back(f);
        // Marks the event as handled, and the TRUE returned below ends the routing, so the base
        // class never sees a recorded event.
        event->m_result = TRUE;
        return TRUE;
    }
    // Answers WM_GETFONT with the font of the test dialogs, so a control that asks its parent for
    // a font gets that one.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_GETFONT)
            return reinterpret_cast<LRESULT>(TestDialogFont());
        return CFwWnd::WindowProc(msg, wParam, lParam);
    }
};

using pickertest::AccessibleOf;

// Writes a control's text through its accessible object and hands back the HRESULT unchanged,
// because the tests tell S_OK, S_FALSE and E_INVALIDARG apart. E_FAIL means there was no object at
// all.
HRESULT PutText(HWND window, long child, const wchar_t* text) {
    IAccessible* accessible = AccessibleOf(window);
    if (!accessible)
        return E_FAIL;
    // The caller keeps ownership of a string passed in to a COM call, so it is freed here whatever
    // the result was.
    BSTR value = ::SysAllocString(text);
    const HRESULT hr = accessible->put_accValue(ChildIdVariant(child), value);
    ::SysFreeString(value);
    accessible->Release();
    return hr;
}

std::wstring ValueOf(HWND window, long child) {
    IAccessible* accessible = AccessibleOf(window);
    // No value expected in these tests equals this text, so a missing object shows up as a failed
    // comparison and not as a null pointer call.
    if (!accessible)
        return L"<no object>";
    std::wstring out = pickertest::AccText(accessible, child, true);
    accessible->Release();
    return out;
}

// A press and release at two client points, each handled before the next.
void Drag(HWND window, POINT from, POINT to) {
    pctest::PostMouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON);
    pctest::PumpPending();
    pctest::PostMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON);
    pctest::PumpPending();
    // The release goes out without MK_LBUTTON, as in a real WM_LBUTTONUP, where the button is
    // already up.
    pctest::PostMouse(window, WM_LBUTTONUP, to);
    pctest::PumpPending();
}

class HsvControlsTest : public ::testing::Test {
protected:
    // The settings are registered before the parent and the controls are made. If the parent can't
    // be created, the fatal assertion ends SetUp and GoogleTest skips the test body, but TearDown
    // still runs.
    void SetUp() override {
        ::CoInitialize(nullptr);
        // Hands over a plain pointer to a member of this fixture, which is why TearDown has to set
        // it back to null before the fixture is destroyed.
        qn::color::SetColorSettings(&settings);
        ASSERT_TRUE(CreateTestParent(parent, 30, 30, 420, 300));
        InstallColorControls();
    }
    void TearDown() override {
        ::ClipCursor(nullptr);
        // A confinement moved the pointer into the control: it goes back
        // off every window, where later tests expect it.
        ::SetCursorPos(0, 0);
        // A test that stops at a failed assertion in the middle of a drag can leave the mouse
        // captured, which would disturb the tests after it.
        if (::GetCapture())
            ::ReleaseCapture();
        // Destroying the parent destroys the controls in it as well, so they are gone before the
        // colour model is released and the settings pointer is withdrawn.
        parent.DestroyWindow();
        qn::color::ReleaseColorModel();
        qn::color::SetColorSettings(nullptr);
    }
    // Creates a child control by its class name and returns the object behind the window, or null
    // if creation failed. The ASSERT macros can't be used in a function that returns a value, so
    // callers check the pointer themselves.
    template <class T>
    T* Make(const char* className, int id, int x, int y, int cx, int cy) {
        HWND window = CreateTableControl(parent.m_hWnd, className, id, x, y, cx, cy);
        EXPECT_NE(window, nullptr) << className;
        ::UpdateWindow(window);
        return window ? ControlOf<T>(window) : nullptr;
    }
    // Sets a property through the control's dispatch interface as a 16-bit integer, the way a
    // container does, and not by a direct C++ call.
    static void Put(CQxCustomControl* control, DISPID id, int value) {
        control->Dispatch().CallPutProperty(id, VT_I2, value);
    }

    // Members are built in declared order and destroyed in reverse, so both key stores exist
    // before settings is built from them and outlive it. Keep them in this order.
    qn::misc::MemoryKeyStore user, machine;
    qn::misc::SettingsStore settings{user, machine};
    RecordingParent parent;
};

// A 100 x 80 field has its inner field from (4, 4) to (96, 76).
TEST_F(HsvControlsTest, FieldTakesHueAndSaturationFromTheEdges) {
    auto* field = Make<CQNColorEdit>("QNColorEdit10", 10, 10, 10, 100, 80);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->SetColor(RGB(0, 0, 200)));  // blue, value 200
    parent.fired.clear();
    struct Case {
        POINT press;
        // At x 96 the hue is pinned to 359, and y 40 gives (76 - 40 - 1) / 72 * 256 = 124. At x 50
        // the hue is 46 / 92 * 360 = 180, and the top edge is pinned to 255.
        int hue, saturation;
    } cases[] = {
        {{96, 40}, 359, 124},  // the right edge
        {{50, 4}, 180, 255},   // the top edge
        {{4, 76}, 0, 0},       // the left and bottom edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        parent.fired.clear();
        // Press and release are at the same point, so the release has nothing new to take, and one
        // event is expected for the pair.
        pctest::PostMouse(field->m_hWnd, WM_LBUTTONDOWN, c.press, MK_LBUTTON);
        pctest::PostMouse(field->m_hWnd, WM_LBUTTONUP, c.press);
        pctest::PumpPending();
        EXPECT_EQ(field->Hsv().hue, c.hue);
        EXPECT_EQ(field->Hsv().saturation, c.saturation);
        EXPECT_EQ(field->Hsv().value, 200) << "the value stays the colour's";
        ASSERT_EQ(parent.fired.size(), 1u);
        // Event 1 carries hue, saturation, value and the resulting colour, in that order.
        EXPECT_EQ(parent.fired[0],
                  (Fired{10, 1, {c.hue, c.saturation, 200, static_cast<long>(field->Color())}}));
        EXPECT_FALSE(field->IsDragging());
    }
    // The same place again changes nothing and tells nothing.
    parent.fired.clear();
    // The last case left hue 0 and saturation 0, which is just what this point stands for.
    pctest::PostMouse(field->m_hWnd, WM_LBUTTONDOWN, {4, 76}, MK_LBUTTON);
    pctest::PostMouse(field->m_hWnd, WM_LBUTTONUP, {4, 76});
    pctest::PumpPending();
    EXPECT_TRUE(parent.fired.empty());
    // Outside the inner field a press starts nothing.
    pctest::PostMouse(field->m_hWnd, WM_LBUTTONDOWN, {2, 2}, MK_LBUTTON);
    pctest::PumpPending();
    EXPECT_FALSE(field->IsDragging());
    EXPECT_TRUE(parent.fired.empty());
}

TEST_F(HsvControlsTest, FieldDragReportsEachMoveButNotTheRelease) {
    auto* field = Make<CQNColorEdit>("QNColorEdit10", 11, 10, 10, 100, 80);
    ASSERT_NE(field, nullptr);
    field->SetColor(RGB(255, 0, 0));
    parent.fired.clear();
    pctest::PostMouse(field->m_hWnd, WM_LBUTTONDOWN, {20, 20}, MK_LBUTTON);
    // Handles the press first, so that the drag is already on when the moves are posted.
    pctest::PumpPending();
    EXPECT_TRUE(field->IsDragging());
    pctest::PostMouse(field->m_hWnd, WM_MOUSEMOVE, {60, 30}, MK_LBUTTON);
    // The hues along the way are 16 / 92 * 360 = 62 for the press at x 20, then 219 at x 60 and
    // 258 at x 70.
    pctest::PostMouse(field->m_hWnd, WM_MOUSEMOVE, {70, 30}, MK_LBUTTON);
    pctest::PostMouse(field->m_hWnd, WM_LBUTTONUP, {80, 30});
    pctest::PumpPending();
    // The press and each move tell their colour (the pointer the confinement
    // moved may add one); the release point is taken without a word.
    ASSERT_GE(parent.fired.size(), 3u);
    EXPECT_EQ(parent.fired.back().args[0], 258) << "the last move: 66 / 92 * 360";
    // The release does move the hue on from 258 to 297, so a parent that needs the final colour
    // has to read it from the control; the last event still carries the earlier one.
    EXPECT_EQ(field->Hsv().hue, 297) << "the release: 76 / 92 * 360";
    EXPECT_FALSE(field->IsDragging());
}

TEST_F(HsvControlsTest, PutsOutOfRangeOrUnchangedAreIgnored) {
    auto* field = Make<CQNColorEdit>("QNColorEdit10", 12, 10, 10, 100, 80);
    auto* bar = Make<CQNColorBar>("QNColorBar10", 13, 120, 10, 30, 150);
    ASSERT_TRUE(field && bar);
    parent.fired.clear();
    struct Case {
        CQxCustomControl* control;
        // Ids 1, 2 and 3 are hue, saturation and value on both controls, as the record checked
        // after the loop shows. Hue ends at 359, the other two at 255.
        DISPID id;
        int value;
        bool told;
    } cases[] = {
        {field, 1, 360, false}, {field, 1, -5, false}, {field, 3, 255, false},  // a new field's value is 255
        {field, 1, 300, true},  {field, 2, 256, false}, {field, 2, 128, true},
        {bar, 3, 0, false},     {bar, 3, 256, false},   {bar, 3, 128, true},   {bar, 1, 359, true},
    };
    // The controls keep their state from one case to the next, so the order of the rows matters:
    // whether a put is told depends on what the earlier ones left.
    for (const Case& c : cases) {
        parent.fired.clear();
        Put(c.control, c.id, c.value);
        EXPECT_EQ(parent.fired.size(), c.told ? 1u : 0u) << c.id << " = " << c.value;
    }
    // Only 300 and 128 got through; the refused 360, -5 and 256 left no trace, and the value is
    // still the one the field started with.
    EXPECT_EQ(field->Hsv(), (qn::color::HsvRecord{300, 128, 255}));
    EXPECT_EQ(field->Color(), qn::color::HsvValuesToRgb(300, 128, 255));
    // A colour with bits above the 24 of red, green and blue is refused, and the hue, saturation
    // and value stay as they were.
    EXPECT_FALSE(field->SetColor(0x01000000));
    EXPECT_EQ(field->Hsv(), (qn::color::HsvRecord{300, 128, 255}));
}

// A 30 x 150 bar: track (20, 12)-(30, 138).
TEST_F(HsvControlsTest, BarTakesTheValueFromTheTrack) {
    auto* bar = Make<CQNColorBar>("QNColorBar10", 14, 10, 10, 30, 150);
    ASSERT_NE(bar, nullptr);
    Put(bar, 1, 200);
    Put(bar, 2, 255);
    // A start value of 100 differs from the first case, and each case differs from the one before
    // it, so every click is a real change and raises one event.
    Put(bar, 3, 100);
    struct Case {
        // The ends of the track are pinned to 0 and 255. Between them y 75 gives (138 - 75 - 1) /
        // 126 * 256 = 125.97, cut to 125.
        int y, value;
    } cases[] = {{138, 0}, {12, 255}, {75, 125}};
    for (const Case& c : cases) {
        parent.fired.clear();
        // x 5 lies left of the track, which starts at 20: a press counts by its height alone.
        pctest::PostMouse(bar->m_hWnd, WM_LBUTTONDOWN, {5, c.y}, MK_LBUTTON);
        pctest::PostMouse(bar->m_hWnd, WM_LBUTTONUP, {5, c.y});
        pctest::PumpPending();
        EXPECT_EQ(bar->Hsv().value, c.value) << c.y;
        EXPECT_EQ(bar->Hsv().hue, 200);
        ASSERT_EQ(parent.fired.size(), 1u) << c.y;
        EXPECT_EQ(parent.fired[0].args[2], c.value);
    }
    parent.fired.clear();
    pctest::PostMouse(bar->m_hWnd, WM_LBUTTONDOWN, {5, 140}, MK_LBUTTON);
    pctest::PumpPending();
    EXPECT_FALSE(bar->IsDragging()) << "below the track";
    EXPECT_TRUE(parent.fired.empty());
}

TEST_F(HsvControlsTest, TextInputOfFieldAndBar) {
    auto* field = Make<CQNColorEdit>("QNColorEdit10", 15, 10, 10, 100, 80);
    auto* bar = Make<CQNColorBar>("QNColorBar10", 16, 120, 10, 30, 150);
    ASSERT_TRUE(field && bar);
    ASSERT_TRUE(IsAccessibilityAvailable());
    // Child 0 is the control itself. The text names each part in Japanese, hue first and
    // saturation second, and reads back in the same form.
    EXPECT_EQ(PutText(field->m_hWnd, 0, L"色合い=300,鮮やかさ=40"), S_OK);
    EXPECT_EQ(field->Hsv().hue, 300);
    EXPECT_EQ(field->Hsv().saturation, 40);
    EXPECT_EQ(ValueOf(field->m_hWnd, 0), L"色合い=300,鮮やかさ=40");
    // Hue 400 is out of range. The valid saturation 90 beside it is not taken either, so the whole
    // text is checked before anything is set.
    EXPECT_EQ(PutText(field->m_hWnd, 0, L"色合い=400,鮮やかさ=90"), E_INVALIDARG);
    EXPECT_EQ(field->Hsv().saturation, 40) << "nothing changes";
    EXPECT_EQ(PutText(field->m_hWnd, 1, L"色合い=10"), E_INVALIDARG) << "no children";
    EXPECT_EQ(PutText(bar->m_hWnd, 0, L"128"), S_OK);
    EXPECT_EQ(bar->Hsv().value, 128);
    EXPECT_EQ(ValueOf(bar->m_hWnd, 0), L"128");
    EXPECT_EQ(PutText(bar->m_hWnd, 0, L"300"), E_INVALIDARG);
    EXPECT_EQ(bar->Hsv().value, 128);
}

// A 126 x 106 gradation edit: inner area (3, 3)-(123, 103), 120 x 100.
class GradationEditTest : public HsvControlsTest {
protected:
    // With an inner height of 100, one pixel down is one percent, while one percent across is 1.2
    // pixels. The default id 20 is the one the expected events name.
    CQNGradationEdit* MakeEdit(int id = 20) {
        return Make<CQNGradationEdit>("QNGradationEdit10", id, 10, 10, 126, 106);
    }
};

TEST_F(GradationEditTest, DirectionDragsGiveAngles) {
    auto* edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    // Release percentages are taken half a pixel in: y 52 is 50 %, x 63 is 50 %.
    struct Case {
        POINT release;
        // Angles run counter-clockwise from the right, although y grows downwards. The release
        // (99, 22) is 80 %, 20 %, so 30 right and 30 up of the centre: 45 degrees. The release
        // (39, 72) is 30 %, 70 %, so 20 left and 20 down: 225.
        int angle;
    } cases[] = {
        {{63, 13}, 90}, {{15, 52}, 180}, {{63, 93}, 270}, {{111, 52}, 0}, {{99, 22}, 45}, {{39, 72}, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        parent.fired.clear();
        // Each drag starts from the angle the previous case left, and an event is due only if the
        // angle really changes.
        const int before = edit->Angle();
        // 20 pixels right of the centre: a direction drag of the linear shape.
        Drag(edit->m_hWnd, {83, 53}, c.release);
        EXPECT_EQ(edit->Angle(), c.angle);
        EXPECT_EQ(edit->PointX(), 50);
        if (c.angle != before) {
            ASSERT_EQ(parent.fired.size(), 1u);
            EXPECT_EQ(parent.fired[0], (Fired{20, 3, {c.angle}}));
        } else {
            EXPECT_TRUE(parent.fired.empty());
        }
        EXPECT_EQ(edit->Mode(), 0);
    }
}

TEST_F(GradationEditTest, RadialShapesDragTheCentre) {
    auto* edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    // Type 2 is a radial shape. With it a press anywhere in the inner area takes hold of the
    // centre, whereas the linear shape needs a press close to the centre marker.
    edit->Dispatch().CallPutProperty(CQNGradationEdit::kType, VT_I2, 2);
    parent.fired.clear();
    // Far from the centre, still a centre drag.
    Drag(edit->m_hWnd, {100, 90}, {33, 23});
    EXPECT_EQ(edit->PointX(), 25);  // 0.5 + 30.5 * 100 / 120
    EXPECT_EQ(edit->PointY(), 21);  // 0.5 + 20.5
    // Each axis has an event of its own, x as event 1 and then y as event 2, so one drag of the
    // centre tells the parent twice.
    EXPECT_EQ(parent.fired, (std::vector<Fired>{{20, 1, {25}}, {20, 2, {21}}}));
    EXPECT_EQ(edit->Angle(), 0);
}

TEST_F(GradationEditTest, PutsAreCheckedAndRefusedDuringADrag) {
    auto* edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    // Each of these four values is one step past its limit: the centre runs from 0 to 100 percent,
    // the type stays below 6 and the angle ends at 359.
    EXPECT_FALSE(edit->PutPointX(101));
    EXPECT_FALSE(edit->PutPointX(-1));
    EXPECT_FALSE(edit->PutType(6));
    EXPECT_FALSE(edit->PutAngle(360));
    EXPECT_TRUE(edit->PutPointX(100));
    // No release follows, so the drag stays open for the checks below. The centre is now at 100 %,
    // far from this point, so it is a direction drag.
    pctest::PostMouse(edit->m_hWnd, WM_LBUTTONDOWN, {20, 20}, MK_LBUTTON);
    pctest::PumpPending();
    EXPECT_NE(edit->Mode(), 0);
    EXPECT_FALSE(edit->PutPointX(30)) << "mid-drag";
    EXPECT_FALSE(edit->PutAngle(30)) << "mid-drag";
    ::SendMessageW(edit->m_hWnd, WM_CANCELMODE, 0, 0);
    // Cancelling has to undo the whole state of the drag: the mode goes back to 0, the capture is
    // given up, and the centre and angle are those from before the press.
    EXPECT_EQ(edit->Mode(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(edit->PointX(), 100);
    EXPECT_EQ(edit->Angle(), 0) << "a cancelled drag changes nothing";
    parent.fired.clear();
    EXPECT_TRUE(edit->PutAngle(30));
    EXPECT_TRUE(parent.fired.empty()) << "puts raise no events";
}

TEST_F(GradationEditTest, TextInputOfCentreAndAngle) {
    auto* edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(IsAccessibilityAvailable());
    // The edit's children are 1 for the centre, 2 for the shape and 3 for the angle. The letters
    // may be typed in capitals but read back in lower case.
    EXPECT_EQ(PutText(edit->m_hWnd, 1, L"X=10,Y=90"), S_OK);
    EXPECT_EQ(edit->PointX(), 10);
    EXPECT_EQ(edit->PointY(), 90);
    EXPECT_EQ(ValueOf(edit->m_hWnd, 1), L"x=10,y=90");
    // Unlike the field's text, this one is applied part by part, so an error code does not mean
    // that nothing changed.
    EXPECT_EQ(PutText(edit->m_hWnd, 1, L"X=20,Y"), E_INVALIDARG);
    EXPECT_EQ(edit->PointX(), 20) << "x is set before y fails";
    EXPECT_EQ(edit->PointY(), 90);
    EXPECT_EQ(PutText(edit->m_hWnd, 3, L"120"), S_OK);
    EXPECT_EQ(edit->Angle(), 120);
    EXPECT_EQ(PutText(edit->m_hWnd, 3, L"360"), E_INVALIDARG);
    // Putting a shape name is declined with S_FALSE, not an error, and the shape stays linear, as
    // the value read next shows.
    EXPECT_EQ(PutText(edit->m_hWnd, 2, L"放射状"), S_FALSE);
    EXPECT_EQ(ValueOf(edit->m_hWnd, 2), L"線状");
    edit->PutType(4);
    EXPECT_EQ(PutText(edit->m_hWnd, 3, L"10"), S_FALSE) << "the ellipse has no angle";
    EXPECT_EQ(ValueOf(edit->m_hWnd, 2), L"楕円");
}

TEST_F(GradationEditTest, AControlTooLowGrowsAtItsFirstPaint) {
    // Made without the Make helper, since only the window and its size matter here. It is 5 pixels
    // high and must come out 10 high with its width of 60 untouched.
    HWND window = CreateTableControl(parent.m_hWnd, "QNGradationEdit10", 21, 10, 150, 60, 5);
    ASSERT_NE(window, nullptr);
    ::UpdateWindow(window);
    pctest::PumpPending();
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.bottom, 10);
    EXPECT_EQ(client.right, 60);
}

// The colour proxies reach the in-process controls, and do nothing to a
// window without one.
TEST_F(HsvControlsTest, ColourProxiesReachTheirControls) {
    auto* field = Make<CQNColorEdit>("QNColorEdit10", 30, 10, 10, 100, 80);
    auto* edit = Make<CQNGradationEdit>("QNGradationEdit10", 31, 120, 10, 126, 106);
    auto* bar = Make<CQNGradationBar>("QNGradationBar10", 32, 10, 130, 200, 40);
    ASSERT_TRUE(field && edit && bar);
    // Each proxy is given only the parent window and a control id, not the control object.
    CItemProxy<CColorControlProxy> toField(parent.m_hWnd, 30), toEdit(parent.m_hWnd, 31), toBar(parent.m_hWnd, 32);
    toField.SetEditColor(RGB(0, 128, 255));
    EXPECT_EQ(field->Color(), RGB(0, 128, 255));
    toField.SetEditColor(0x01000000);
    EXPECT_EQ(field->Color(), RGB(0, 128, 255)) << "refused";
    // Comparing addresses shows that the proxy hands out the control's own course and not a copy.
    EXPECT_EQ(toEdit.GetColorCourse(), &edit->Course());
    EXPECT_EQ(toField.GetColorCourse(), nullptr);
    // Adds one inner stop, which becomes index 1 between the start colour and the end colour.
    bar->TransitionColors().AddColor(RGB(10, 20, 30), 40);
    struct Case {
        // Marker 0 is the start colour, 1 the inner stop and 2 the end colour. The rows build on
        // each other, so each one still shows the colours set before it.
        int marker;
        COLORREF start, stop, end;
    } cases[] = {
        {0, RGB(1, 2, 3), RGB(10, 20, 30), 0xFFFFFF},
        {1, RGB(1, 2, 3), RGB(4, 5, 6), 0xFFFFFF},
        {2, RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)},
    };
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    for (const Case& c : cases) {
        // The proxy call names no stop, so the marker selected here decides which colour it
        // changes.
        bar->SelectMarker(c.marker);
        toBar.SetSelectedStopColor(colours[c.marker]);
        EXPECT_EQ(bar->TransitionColors().GetStartColor(), c.start) << c.marker;
        EXPECT_EQ(bar->TransitionColors().GetAt(1)->GetColor(), c.stop) << c.marker;
        EXPECT_EQ(bar->TransitionColors().GetEndColor(), c.end) << c.marker;
    }
    toEdit.SetSelectedStopColor(RGB(9, 9, 9));  // not a gradation bar: nothing
    EXPECT_EQ(edit->Course().GetStartColor(), 0u);
    // Pure green is hue 120 with saturation and value both 255. The hue goes above bit 16, the
    // saturation into bits 8 to 15 and the value into the lowest eight.
    EXPECT_EQ(CColorControlProxy::PackRgbToHsv(0, 255, 0), (120 << 16) | (255 << 8) | 255);
}

TEST(RadioGroupWindows, CheckingWalksTheGroupOnly) {
    CFwWnd parent;
    ASSERT_TRUE(CreateTestParent(parent, 30, 30, 200, 200));
    std::vector<HWND> radios;
    // BS_RADIOBUTTON, unlike the automatic style, leaves checking and clearing to the program, so
    // every change of state seen below is made by the function under test. Only the first button
    // has WS_GROUP, which opens the group.
    for (int i = 0; i < 3; ++i)
        radios.push_back(::CreateWindowExW(0, L"BUTTON", L"r", WS_CHILD | BS_RADIOBUTTON | (i == 0 ? WS_GROUP : 0), 0,
                                           20 * i, 50, 18, parent.m_hWnd, nullptr, nullptr, nullptr));
    // WS_GROUP on this button starts another group. It is checked on purpose: a walk that ran on
    // past the third button would find it and answer 3 instead of -1.
    HWND next = ::CreateWindowExW(0, L"BUTTON", L"n", WS_CHILD | WS_GROUP | BS_RADIOBUTTON, 0, 60, 50, 18,
                                  parent.m_hWnd, nullptr, nullptr, nullptr);
    ::SendMessageW(next, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(GetRadioGroupIndexOfWindows(radios[0]), -1);
    SetRadioGroupIndexOfWindows(radios[0], 2);
    EXPECT_EQ(GetRadioGroupIndexOfWindows(radios[0]), 2);
    EXPECT_EQ(::SendMessageW(radios[2], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(next, BM_GETCHECK, 0, 0), BST_CHECKED) << "the window after the group is untouched";
    // Choosing another index must also clear the button chosen before, as the next check of
    // radios[2] shows.
    SetRadioGroupIndexOfWindows(radios[0], 0);
    EXPECT_EQ(::SendMessageW(radios[2], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetRadioGroupIndexOfWindows(radios[0]), 0);
    parent.DestroyWindow();
}

}  // namespace
