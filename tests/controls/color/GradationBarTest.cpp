// The gradation bar under Wine: stops added, picked, dragged, merged and
// removed with the mouse, the events its parent receives, its methods and
// properties, the table's notices, accessibility, the minimum size and the
// screenshot.
#include "PickerTestKit.h"

#include <cstdarg>

#include "controls/color/QNGradationBar.h"
#include "tests/common/WinEventRecorder.h"
#include "tests/common/WindowTestKit.h"

namespace pickertest {
namespace {

// Drives the bar with mouse messages, method calls and accessibility calls, then reads its stops,
// its selected marker and the events its parent received. Marker 0 is the start, the stops follow
// in the order they were added and not by position, and the last number is the end. The end's
// number therefore shifts whenever a stop comes or goes. An accessible child is the marker's
// number plus one. Changes made straight to the colour table also reach the bar, which moves its
// selection and notifies the parent.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0);

// Passes the trailing arguments to Invoke as a va_list, and types tells Invoke how to read them.
// The arguments must therefore match that list, in number and in size.
long CallMethod(CQxCustomControl* control, DISPID id, VARTYPE returnType, const BYTE* types, ...) {
    long answer = -1;
    va_list args;
    va_start(args, types);
    if (returnType == VT_I2) {
        // A VT_I2 answer is two bytes, so it is received in a short; written into the long it
        // would leave the upper half of the -1.
        short s = -1;
        control->Invoke(id, DISPATCH_METHOD, VT_I2, &s, types, args);
        answer = s;
    } else {
        control->Invoke(id, DISPATCH_METHOD, VT_I4, &answer, types, args);
    }
    va_end(args);
    return answer;
}

// The argument type lists end with a zero byte.
constexpr BYTE kShortArg[] = {VT_I2, 0};
constexpr BYTE kColourArg[] = {VT_I4, 0};

class GradationBarTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // The track's 200 pixels hold 100 steps, two pixels to a position, so neighbouring
        // positions can be hit separately.
        bar = Make<CQNGradationBar>("QNGradationBar10", 500, 10, 10, 216, 60);  // track 8..208
        ASSERT_NE(bar, nullptr);
        bar->TransitionColors().SetStartColor(kRed);
        bar->TransitionColors().SetEndColor(kBlue);
        // Events raised while setting up are dropped, so a test sees its own alone.
        parent.events.clear();
    }
    // The x of a position on this bar.
    int X(int p) const { return bar->Layout().XOf(p); }
    void Press(int p) { Mouse(bar->m_hWnd, WM_LBUTTONDOWN, X(p), 15, MK_LBUTTON); }
    // MK_LBUTTON marks the move as made with the button held, as in a real drag.
    void Drag(int p) { Mouse(bar->m_hWnd, WM_MOUSEMOVE, X(p), 15, MK_LBUTTON); }
    void Release(int p) { Mouse(bar->m_hWnd, WM_LBUTTONUP, X(p), 15); }
    // Stops are counted from 1, as markers are. The stop must exist, since the result of GetAt is
    // used at once.
    int Position(int stop) { return bar->TransitionColors().GetAt(stop)->GetPosition(); }

    CQNGradationBar* bar = nullptr;
};

const ControlEvent kChange{500, 1};
// The event carries the number of the newly selected marker.
ControlEvent SelChange(long marker) { return {500, 2, marker}; }

TEST_F(GradationBarTest, AClickOnAFreePlaceAddsAStopThatAnUnmovedReleaseTakesBack) {
    // The start marker cannot be dragged, so a press on top of it adds a stop there.
    Press(0);
    ASSERT_EQ(bar->StopCount(), 1);
    EXPECT_EQ(bar->TransitionColors().GetAt(1)->GetColor(), kRed) << "the selected marker's colour";
    EXPECT_EQ(bar->GetSelectedMarker(), 1);
    // The capture keeps the drag going when the pointer leaves the bar.
    EXPECT_EQ(::GetCapture(), bar->m_hWnd);
    Release(0);
    EXPECT_EQ(bar->StopCount(), 0);
    EXPECT_EQ(bar->GetSelectedMarker(), 0);
    EXPECT_EQ(bar->TransitionColors().GetStartColor(), kRed);
    // The press selects the new stop and reports the change; the release takes it back and does
    // the same. The start is already red, so merging into it brings no further event.
    EXPECT_EQ(parent.events, (Events{SelChange(1), kChange, SelChange(0), kChange}));
    EXPECT_NE(::GetCapture(), bar->m_hWnd);

    // A stop added in the middle stays where it was released.
    bar->SelectMarker(1);  // the end marker
    Press(30);
    Release(30);
    ASSERT_EQ(bar->StopCount(), 1);
    EXPECT_EQ(Position(1), 30);
    // The end marker was selected, so the new stop takes its blue.
    EXPECT_EQ(bar->TransitionColors().GetAt(1)->GetColor(), kBlue);
    EXPECT_EQ(bar->GetSelectedMarker(), 1);
}

TEST_F(GradationBarTest, AStopDroppedOnAnEndMergesIntoIt) {
    // Adding a stop to the table selects it, so no click is needed first.
    bar->TransitionColors().AddColor(kGreen, 50);
    ASSERT_EQ(bar->GetSelectedMarker(), 1);
    parent.events.clear();
    Press(50);
    Drag(71);
    EXPECT_EQ(Position(1), 71);
    Drag(100);
    Release(100);
    EXPECT_EQ(bar->StopCount(), 0);
    EXPECT_EQ(bar->TransitionColors().GetEndColor(), kGreen);
    // The number 1 has changed its meaning: it was the stop, and with the stop gone it is the end.
    EXPECT_EQ(bar->GetSelectedMarker(), 1) << "the end marker";
    EXPECT_EQ(parent.events, (Events{kChange, kChange, kChange, SelChange(1), SelChange(1), kChange}));

    // To the start: the start colour takes it and the start marker is selected.
    bar->TransitionColors().AddColor(kGreen, 20);
    bar->TransitionColors().AddColor(kBlue, 60);
    Press(20);
    Drag(0);
    Release(0);
    EXPECT_EQ(bar->StopCount(), 1);
    EXPECT_EQ(bar->TransitionColors().GetStartColor(), kGreen);
    EXPECT_EQ(bar->GetSelectedMarker(), 0);
    // This stop was marker 2 and moved down when the first one was merged.
    EXPECT_EQ(Position(1), 60);
}

// The same with the real pointer: press on a free place, drag to the end, let go.
TEST_F(GradationBarTest, TheRealPointerAddsAndMergesAStop) {
    ::SetForegroundWindow(parent.m_hWnd);
    bar->SelectMarker(0);  // new stops take the red start colour
    const auto screen = [&](int p) {
        POINT at{X(p), 15};
        ::ClientToScreen(bar->m_hWnd, &at);
        return at;
    };
    // The test stops here if the pointer is elsewhere, since the press would then go to another
    // window.
    ASSERT_TRUE(pctest::MovePointerTo(screen(40))) << "the pointer never reached the bar";
    pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
    // Real input arrives through the message queue some time after it is sent, so the result is
    // waited for and not read at once.
    EXPECT_TRUE(pctest::PumpUntil([&] { return bar->StopCount() == 1; }, 3000))
        << "a stop added at 40; the window under the pointer: " << ::WindowFromPoint(screen(40)) << ", the bar "
        << bar->m_hWnd << ", the foreground " << ::GetForegroundWindow() << ", the parent " << parent.m_hWnd;
    // A busy display server can drop a motion: the pointer is moved there
    // again, as a user's hand keeps moving.
    const auto dragTo = [&](int p) {
        for (int tries = 0; tries < 3; ++tries) {
            if (tries) {  // from beside it, so that the move is a move
                POINT beside = screen(p);
                beside.x -= 2;
                pctest::MoveMouse(beside);
                pctest::PumpFor(50);
            }
            pctest::MoveMouse(screen(p));
            // The count is checked first because Position needs stop 1 to exist.
            if (pctest::PumpUntil([&] { return bar->StopCount() == 1 && Position(1) == p; }, 1500))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(dragTo(70));
    // The stop stays a stop at 100 while the button is held; the release merges it.
    EXPECT_TRUE(dragTo(100));
    pctest::MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(pctest::PumpUntil([&] { return bar->StopCount() == 0; }, 3000)) << "merged into the end";
    // The end was blue; the red comes from the merged stop.
    EXPECT_EQ(bar->TransitionColors().GetEndColor(), kRed);
    EXPECT_EQ(bar->GetSelectedMarker(), 1);
}

TEST_F(GradationBarTest, ClicksPickTheExactStopFirstThenTheFirstWithinOne) {
    struct Case {
        std::vector<int> stops;
        int click, picked, count;
    };
    // Click 38 is one away from both 37 and 39, so the stop added first is picked. Once a third
    // stop lies exactly at 38, that one wins although it was added last. Click 40 is within one of
    // 39 alone, which is marker 2.
    const Case cases[] = {
        {{37, 39}, 38, 1, 2},
        {{37, 39, 38}, 38, 3, 3},
        {{37, 39}, 40, 2, 2},
        {{1}, 0, 1, 1},       // the start marker is never dragged: the stop within 1 is
        {{}, 100, 1, 1},      // or a new stop at 100
    };
    for (const Case& c : cases) {
        bar->TransitionColors().RemoveAll();
        for (int p : c.stops)
            bar->TransitionColors().AddColor(kGreen, p);
        // Adding stops moved the selection. Starting from marker 0 makes sure that the picked
        // marker comes from the click.
        bar->SelectMarker(0);
        Press(c.click);
        EXPECT_EQ(bar->GetSelectedMarker(), c.picked) << "click at " << c.click;
        // A stop at 37 picked by a click at 38 moves to 38 on the press, before any drag.
        EXPECT_EQ(Position(c.picked), c.click) << "the picked stop comes to the click";
        // Ends the drag without a release. A release would merge the stops now at 0 and 100 into
        // the ends and change the count.
        Mouse(bar->m_hWnd, WM_CANCELMODE, 0, 0);
        EXPECT_EQ(bar->StopCount(), c.count);
        EXPECT_NE(::GetCapture(), bar->m_hWnd);
    }
}

TEST_F(GradationBarTest, NinetyNineStopsRefuseAnother) {
    // The stops all lie at 10, out of reach of the click at 50, so the press could only add a stop
    // and is refused.
    for (int i = 0; i < 99; ++i)
        bar->TransitionColors().AddColor(kGreen, 10);
    parent.events.clear();
    Press(50);
    Release(50);
    EXPECT_EQ(bar->StopCount(), 99);
    EXPECT_TRUE(parent.events.empty());
    EXPECT_NE(::GetCapture(), bar->m_hWnd);
}

TEST_F(GradationBarTest, TheRightButtonRemovesTheStopUnderIt) {
    bar->TransitionColors().AddColor(kGreen, 30);
    bar->TransitionColors().AddColor(kGreen, 60);
    bar->SelectMarker(3);  // the end marker
    parent.events.clear();
    // Position 31 is one away from the stop at 30, which is still close enough.
    Mouse(bar->m_hWnd, WM_RBUTTONUP, X(31), 15);
    ASSERT_EQ(bar->StopCount(), 1);
    EXPECT_EQ(Position(1), 60);
    EXPECT_EQ(bar->GetSelectedMarker(), 2) << "still the end marker";
    // The end marker stays selected, but its number falls from 3 to 2, so a selection change is
    // reported.
    EXPECT_EQ(parent.events, (Events{SelChange(2), kChange}));
    parent.events.clear();
    Mouse(bar->m_hWnd, WM_RBUTTONUP, X(45), 15);  // nothing there
    EXPECT_EQ(bar->StopCount(), 1);
    EXPECT_TRUE(parent.events.empty());
}

TEST_F(GradationBarTest, MethodsAndProperties) {
    bar->TransitionColors().AddColor(kGreen, 40);  // selects marker 1
    EXPECT_EQ(CallMethod(bar, CQNGradationBar::kGetSelectedMarker, VT_I2, kNoArgs), 1);
    EXPECT_EQ(CallMethod(bar, CQNGradationBar::kGetSelectedColor, VT_I4, kNoArgs), static_cast<long>(kGreen));
    struct Select {
        int marker;
        long answer;
        int selected;
    };
    // With one stop the valid markers are 0 to 2. Outside them the answer is 0 and the selection
    // stays; selecting the marker that is already selected still answers 1.
    for (const Select& s : {Select{3, 0, 1}, Select{-1, 0, 1}, Select{2, 1, 2}, Select{2, 1, 2}, Select{0, 1, 0}})
        EXPECT_EQ((std::pair{CallMethod(bar, CQNGradationBar::kSelectMarker, VT_I4, kShortArg, s.marker),
                             bar->GetSelectedMarker()}),
                  (std::pair{s.answer, s.selected}))
            << s.marker;
    // The last row above selected marker 0, so this sets the start colour.
    EXPECT_EQ(CallMethod(bar, CQNGradationBar::kSetSelectedColor, VT_I4, kColourArg, static_cast<long>(kGreen)), 1);
    EXPECT_EQ(bar->TransitionColors().GetStartColor(), kGreen);
    bar->SelectMarker(2);
    bar->SetSelectedColor(kRed);
    EXPECT_EQ(bar->TransitionColors().GetEndColor(), kRed);
    parent.events.clear();
    bar->SetSelectedColor(kRed);  // unchanged: no notice
    EXPECT_TRUE(parent.events.empty());

    long value = 0;
    bar->GetProperty(CQNGradationBar::kStartColor, VT_I4, &value);
    EXPECT_EQ(value, static_cast<long>(kGreen));
    qn::color::CQxTransitionColorTable* table = nullptr;
    bar->GetProperty(CQNGradationBar::kTransitionColors, VT_PTR, &table);
    // The property hands out the bar's own table and not a copy, so changes made through it show
    // on the bar.
    EXPECT_EQ(table, &bar->TransitionColors());
    bar->Dispatch().CallPutProperty(CQNGradationBar::kEndColor, VT_I4, static_cast<long>(kBlue));
    EXPECT_EQ(bar->TransitionColors().GetEndColor(), kBlue);
    bar->Dispatch().CallPutProperty(CQNGradationBar::kEndColor, VT_I4, 0x80000005L);  // a system colour index
    bar->Dispatch().CallPutProperty(CQNGradationBar::kStartColor, VT_I4, -1L);
    EXPECT_EQ(bar->TransitionColors().GetEndColor(), kBlue) << "out of range: ignored";
    EXPECT_EQ(bar->TransitionColors().GetStartColor(), kGreen);
    bar->Dispatch().CallPutProperty(CQNGradationBar::kShowSelection, VT_BOOL, FALSE);
    EXPECT_FALSE(bar->GetShowSelection());
}

TEST_F(GradationBarTest, TheTableMovesTheSelection) {
    qn::color::CQxTransitionColorTable other;
    other.AddColor(kGreen, 25);
    other.AddColor(kGreen, 75);
    bar->TransitionColors().Copy(other);
    EXPECT_EQ(bar->GetSelectedMarker(), 2) << "the last stop";
    bar->SelectMarker(3);  // end
    // Removing a stop below the selected marker lowers its number from 3 to 2.
    bar->TransitionColors().RemoveColor(1);
    EXPECT_EQ(bar->GetSelectedMarker(), 2) << "still the end marker";
    parent.events.clear();
    bar->TransitionColors().RemoveAll();
    EXPECT_EQ(bar->GetSelectedMarker(), 0);
    EXPECT_EQ(parent.events, (Events{SelChange(0), kChange}));
    parent.events.clear();
    // Clearing an empty table still reports one change.
    bar->TransitionColors().RemoveAll();
    EXPECT_EQ(parent.events, (Events{kChange})) << "no selection change from the start marker";
}

TEST_F(GradationBarTest, AccessibilityNamesValuesAndMoves) {
    bar->TransitionColors().AddColor(kGreen, 70);
    bar->TransitionColors().AddColor(RGB(1, 2, 3), 20);  // selected, marker 2
    IAccessible* object = AccessibleOf(bar->m_hWnd);
    ASSERT_NE(object, nullptr);
    long count = 0;
    object->get_accChildCount(&count);
    // The start, two stops and the end.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(AccText(object, 1), L"0");
    EXPECT_EQ(AccText(object, 3), L"20");
    EXPECT_EQ(AccText(object, 4), L"100");
    EXPECT_EQ(AccText(object, 3, true), L"赤=1,緑=2,青=3");
    // For the bar itself the value is the position of the selected marker, here the stop at 20.
    EXPECT_EQ(AccText(object, 0, true), L"20");
    VARIANT role;
    ASSERT_EQ(object->get_accRole(Child(0), &role), S_OK);
    // The role comes as a text and not as a number, so the variant has to be cleared afterwards.
    EXPECT_EQ(role.vt, VT_BSTR);
    EXPECT_STREQ(role.bstrVal, L"グラデーションバー");
    ::VariantClear(&role);
    struct Move {
        long from, direction, to;
    };
    // Left and right follow the positions: start, the stop at 20 (child 3), the stop at 70 (child
    // 2), end. NAVDIR_NEXT follows the child numbers instead, so from child 1 it reaches child 2.
    for (const Move& m : {Move{1, NAVDIR_RIGHT, 3}, Move{3, NAVDIR_RIGHT, 2}, Move{2, NAVDIR_RIGHT, 4},
                          Move{4, NAVDIR_RIGHT, 0}, Move{2, NAVDIR_LEFT, 3}, Move{1, NAVDIR_NEXT, 2},
                          Move{0, NAVDIR_LASTCHILD, 4}}) {
        VARIANT end;
        ::VariantInit(&end);
        object->accNavigate(m.direction, Child(m.from), &end);
        EXPECT_EQ(end.vt == VT_I4 ? end.lVal : 0, m.to) << m.from << " dir " << m.direction;
    }
    // Values: a position selects or adds; malformed texts are refused.
    struct Put {
        long child;
        const wchar_t* text;
        HRESULT hr;
        int selected, stops;
    };
    // On the bar itself 100 selects the end and 70 the first stop. No marker lies at 45, so a
    // third stop is added there and becomes child 4, which moves the end to child 5. On child 4,
    // 60 then moves that stop.
    const Put puts[] = {
        {0, L"100", S_OK, 3, 2}, {0, L"70", S_OK, 1, 2}, {0, L"45", S_OK, 3, 3}, {0, L"abc", E_INVALIDARG, 3, 3},
        {0, L"0045", E_INVALIDARG, 3, 3}, {0, L"101", E_INVALIDARG, 3, 3}, {4, L"60", S_OK, 3, 3},
        {1, L"50", S_OK, 3, 3}, {5, L"50", S_OK, 3, 3},  // the start and end children keep their places
    };
    for (const Put& p : puts) {
        BSTR text = ::SysAllocString(p.text);
        EXPECT_EQ(object->put_accValue(Child(p.child), text), p.hr) << p.text;
        ::SysFreeString(text);
        EXPECT_EQ((std::pair{bar->GetSelectedMarker(), bar->StopCount()}), (std::pair{p.selected, p.stops})) << p.text;
    }
    EXPECT_EQ(Position(3), 60) << "child 4 is the stop added at 45";
    EXPECT_EQ(Position(1), 70);
    // A stop set to 0 becomes the start colour; the selection moves to the start marker first.
    bar->SelectMarker(2);
    BSTR zero = ::SysAllocString(L"0");
    EXPECT_EQ(object->put_accValue(Child(3), zero), S_OK);
    ::SysFreeString(zero);
    EXPECT_EQ(bar->StopCount(), 2);
    EXPECT_EQ(bar->TransitionColors().GetStartColor(), RGB(1, 2, 3));
    EXPECT_EQ(bar->GetSelectedMarker(), 0);
    object->Release();
}

// Overlapping markers: the selected one wins, then the end marker, then the later child.
TEST_F(GradationBarTest, AccessibleHitTestsPreferTheSelectedThenTheEndMarker) {
    bar->TransitionColors().AddColor(kGreen, 50);  // marker 1, child 2
    bar->TransitionColors().AddColor(kGreen, 51);  // marker 2, child 3
    bar->TransitionColors().AddColor(kGreen, 99);  // marker 3, child 4; the end is child 5
    IAccessible* object = AccessibleOf(bar->m_hWnd);
    ASSERT_NE(object, nullptr);
    struct Case {
        int selected, x, y;
        long child;
    };
    // At two pixels to a position, X(50) + 1 lies midway between the stops at 50 and 51. X(100) -
    // 3 is one pixel from the middle of the stop at 99 and three from the end, yet the end wins
    // unless the stop is selected.
    const Case cases[] = {
        {0, X(50) + 1, 10, 3},   // both stops: the later child
        {1, X(50) + 1, 10, 2},   // the selected one
        {0, X(100) - 3, 10, 5},  // the stop at 99 and the end: the end marker
        {3, X(100) - 3, 10, 4},  // unless the stop is selected
        {0, X(25), 10, 0},       // no marker: the bar itself
    };
    for (const Case& c : cases) {
        bar->SelectMarker(c.selected);
        // accHitTest takes screen coordinates.
        POINT screen{c.x, c.y};
        ::ClientToScreen(bar->m_hWnd, &screen);
        VARIANT hit;
        ::VariantInit(&hit);
        ASSERT_EQ(object->accHitTest(screen.x, screen.y, &hit), S_OK);
        // Child 0 is the bar itself; -1 stands for an answer that is not a child number.
        EXPECT_EQ(hit.vt == VT_I4 ? hit.lVal : -1, c.child) << "selected " << c.selected << " at " << c.x;
    }
    object->Release();
}

TEST_F(GradationBarTest, AccessibilityToolsHearOfEachChange) {
    // Begins to listen after the fixture's own colour changes, so these are not in the lists
    // below.
    pctest::WinEventRecorder events(EVENT_OBJECT_CREATE, EVENT_OBJECT_VALUECHANGE);
    bar->TransitionColors().AddColor(kGreen, 40);  // child 2, created while child 1 is selected
    bar->SelectMarker(2);                          // the end marker, child 3
    bar->SelectMarker(2);                          // unchanged: nothing
    bar->TransitionColors().SetStartColor(kBlue);
    bar->TransitionColors().SetEndColor(kGreen);
    bar->TransitionColors().GetAt(1)->SetColor(kRed);
    bar->TransitionColors().GetAt(1)->SetPosition(45);
    const HWND w = bar->m_hWnd;
    // A child's value is its colour and its name is its position, so SetColor raises VALUECHANGE
    // and SetPosition raises NAMECHANGE.
    EXPECT_EQ(events.For(w, 1), (std::vector<DWORD>{EVENT_OBJECT_VALUECHANGE}));
    EXPECT_EQ(events.For(w, 2), (std::vector<DWORD>{EVENT_OBJECT_CREATE, EVENT_OBJECT_VALUECHANGE,
                                                    EVENT_OBJECT_NAMECHANGE}));
    EXPECT_EQ(events.For(w, 3), (std::vector<DWORD>{EVENT_OBJECT_SELECTION, EVENT_OBJECT_VALUECHANGE}));
}

TEST_F(GradationBarTest, ASmallBarGrowsOnItsFirstPaint) {
    auto* small = Make<CQNGradationBar>("QNGradationBar10", 501, 10, 100, 20, 20);
    ASSERT_NE(small, nullptr);
    ::InvalidateRect(small->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(small->m_hWnd);
    // Messages still waiting are handled before the size is read.
    pctest::PumpPending();
    RECT client{};
    ::GetClientRect(small->m_hWnd, &client);
    EXPECT_GE(client.right, 30);
    EXPECT_GE(client.bottom, 40);
}

TEST_F(GradationBarTest, Screenshot) {
    bar->TransitionColors().AddColor(RGB(255, 255, 0), 50);
    bar->TransitionColors().AddColor(kGreen, 25);
    // Marker 1 is the yellow stop in the middle, since numbers follow the order of adding; the
    // green stop added last was selected until now.
    bar->SelectMarker(1);
    ::UpdateWindow(parent.m_hWnd);
    pctest::PumpFor(100);
    const pctest::Capture shot = pctest::CaptureClient(parent.m_hWnd);
    // The layout counts from the bar's own corner. The picture is of the parent, where the bar
    // stands at (10, 10), so 10 is added to each coordinate.
    const qn::color::GridRect g = bar->Layout().Gradient();
    // The middle of the gradient is the yellow stop; its left end red, its right end blue.
    const COLORREF middle = shot.At(10 + (g.left + g.right) / 2, 10 + (g.top + g.bottom) / 2);
    // Limits instead of exact values, since the middle pixel may lie slightly beside the stop.
    EXPECT_TRUE(GetRValue(middle) > 240 && GetGValue(middle) > 240 && GetBValue(middle) < 16) << std::hex << middle;
    // The right edge is exclusive, so the last pixel of the gradient is one to its left.
    const COLORREF left = shot.At(10 + g.left, 10 + g.top + 2), right = shot.At(10 + g.right - 1, 10 + g.top + 2);
    EXPECT_GT(GetRValue(left), 200);
    EXPECT_GT(GetBValue(right), 200);
    EXPECT_EQ(shot.At(10 + X(50), 10 + 20), ::GetSysColor(COLOR_BTNSHADOW)) << "the selected marker";
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "colour-controls-gradation-bar"));
}

}  // namespace
}  // namespace pickertest
