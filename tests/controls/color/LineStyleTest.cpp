// The line-style view and edit under Wine: cells set and cleared by mouse
// and keys, the cell count, the two methods, the events, accessibility, the
// view's dashes and its refusal of the focus, and the screenshot.
#include "PickerTestKit.h"

#include "controls/color/QNLineStyleEdit.h"
#include "controls/color/QNLineStyleView.h"
#include "tests/common/WindowTestKit.h"

namespace pickertest {
namespace {

// 600 is the id that SetUp gives the edit; every change of the cells or of their count is expected
// to arrive as this event.
const ControlEvent kPatternChange{600, 2};

// Gives each test a fresh edit of known size, so that cell numbers can be turned into client
// positions by X.
class LineStyleTest : public PickerTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since Make needs the parent it sets up.
        PickerTest::SetUp();
        // The width of 276 is 32 places of 8 pixels with a margin of 10 on either side, so the
        // largest cell count fits exactly.
        edit = Make<CQNLineStyleEdit>("QNLineStyleEdit10", 600, 10, 10, 276, 21);  // 8 pixels a place
        ASSERT_NE(edit, nullptr);
        parent.events.clear();
    }
    // The middle of cell i.
    static int X(int i) { return 10 + 8 * i + 4; }
    // Lists the set cells by index, going only as far as the cell count, so bits of hidden cells
    // in the pattern never show up here.
    std::vector<int> SetCells() const {
        std::vector<int> cells;
        for (int i = 0; i < edit->GetCellCount(); ++i)
            if (edit->IsSet(i))
                cells.push_back(i);
        return cells;
    }
    void Key(UINT vk) { PressKey(edit->m_hWnd, vk); }

    CQNLineStyleEdit* edit = nullptr;
};

TEST_F(LineStyleTest, ANewEditShowsSixteenClearCellsThatInvertSets) {
    EXPECT_EQ(edit->GetCellCount(), 16);
    // The low half holds the 16 visible cells, all clear, while the bits of the hidden cells are
    // set. A test of the whole pattern has to allow for them.
    EXPECT_EQ(edit->GetPattern(), 0xFFFF0000u);
    EXPECT_TRUE(SetCells().empty());
    long answer = 0;
    edit->Dispatch().CallInvoke(CQNLineStyleEdit::kInvertPattern, DISPATCH_METHOD, VT_I4, &answer, kNoArgs);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(edit->GetPattern(), 0x0000FFFFu) << "the 16 hidden cells are cleared";
    EXPECT_EQ(SetCells().size(), 16u);
    ::UpdateWindow(edit->m_hWnd);
    const pctest::Capture shot = pctest::CaptureClient(edit->m_hWnd);
    EXPECT_EQ(shot.At(X(5), 10), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(shot.At(X(20), 10), ::GetSysColor(COLOR_BTNFACE)) << "beyond the cell count";
    edit->Dispatch().CallInvoke(CQNLineStyleEdit::kClearPattern, DISPATCH_METHOD, VT_I4, &answer, kNoArgs);
    EXPECT_EQ(edit->GetPattern(), 0u);
    // Inverting and clearing raise one event each.
    EXPECT_EQ(parent.events, (Events{kPatternChange, kPatternChange}));
    EXPECT_EQ(::SendMessageW(edit->m_hWnd, WM_GETDLGCODE, 0, 0), 129);
}

TEST_F(LineStyleTest, TheCellCountTakesOneToThirtyTwo) {
    ::SetFocus(edit->m_hWnd);
    for (int i = 0; i < 12; ++i)
        Key(VK_RIGHT);
    // The cursor is put on 12 so that the first put below, a count of 8, leaves it outside the
    // cells.
    ASSERT_EQ(edit->GetCursor(), 12);
    parent.events.clear();
    struct Put {
        long count;
        int now, cursor;
        // A running total, since the list isn't cleared between the puts: 8 and 32 each add one
        // event, while 0, 33 and the repeated 8 add none.
        std::size_t events;
    };
    // Shrinking to 8 sends the cursor from 12 back to 0. The counts 0 and 33 lie just outside the
    // range and leave 8 in place.
    for (const Put& p : {Put{8, 8, 0, 1}, Put{0, 8, 0, 1}, Put{33, 8, 0, 1}, Put{8, 8, 0, 1}, Put{32, 32, 0, 2}}) {
        edit->Dispatch().CallPutProperty(CQNLineStyleEdit::kCellCount, VT_I2, static_cast<int>(p.count));
        long value = 0;
        edit->GetProperty(CQNLineStyleEdit::kCellCount, VT_I2, &value);
        EXPECT_EQ((std::tuple{value, edit->GetCursor(), parent.events.size()}),
                  (std::tuple{static_cast<long>(p.now), p.cursor, p.events}))
            << p.count;
    }
    // Shrunk to 8, cells 8..15 are painted over with the background.
    edit->SetCellCount(8);
    ::UpdateWindow(edit->m_hWnd);
    const pctest::Capture shot = pctest::CaptureClient(edit->m_hWnd);
    EXPECT_EQ(shot.At(X(12), 10), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shot.At(X(3) + 2, 4), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(LineStyleTest, TheMouseSetsWithTheLeftAndClearsWithTheRightButton) {
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, X(3), 10, MK_LBUTTON);
    EXPECT_EQ(SetCells(), (std::vector<int>{3}));
    EXPECT_EQ(edit->GetCursor(), 3);
    EXPECT_NE(::GetFocus(), edit->m_hWnd) << "the left button leaves the focus where it is";
    // The press set cell 3 without taking the focus, so these moves must not draw even though the
    // button is down.
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, X(4), 10, MK_LBUTTON);
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, X(5), 10, MK_LBUTTON);
    EXPECT_EQ(SetCells(), (std::vector<int>{3})) << "no drag without the focus";
    Mouse(edit->m_hWnd, WM_LBUTTONUP, X(5), 10);

    // The right button does take the focus, and this is what makes the left drag further down
    // work.
    Mouse(edit->m_hWnd, WM_RBUTTONDOWN, X(3), 10, MK_RBUTTON);
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    EXPECT_TRUE(SetCells().empty());
    Mouse(edit->m_hWnd, WM_RBUTTONUP, X(3), 10);
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, X(2), 10, MK_LBUTTON);
    // Cell 5 is skipped and stays clear: only the cells under the reported points are set, not
    // those passed between two of them.
    for (int i : {3, 4, 6})
        Mouse(edit->m_hWnd, WM_MOUSEMOVE, X(i), 10, MK_LBUTTON);
    EXPECT_EQ(SetCells(), (std::vector<int>{2, 3, 4, 6}));
    EXPECT_EQ(edit->GetCursor(), 6);
    // The button flag of the move decides what happens to the cell, so the same gesture now clears
    // cell 3 without a new press.
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, X(3), 10, MK_RBUTTON);
    EXPECT_EQ(SetCells(), (std::vector<int>{2, 4, 6}));
    parent.events.clear();
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, X(20), 10, MK_LBUTTON);  // beyond the 16 cells
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, 5, 10, MK_LBUTTON);      // the margin
    EXPECT_TRUE(parent.events.empty());
}

TEST_F(LineStyleTest, ShiftCarriesTheCursorCellAlong) {
    ::SetFocus(edit->m_hWnd);
    // A press of Shift by itself toggles the cell under the cursor, here cell 0.
    Key(VK_SHIFT);
    EXPECT_EQ(SetCells(), (std::vector<int>{0}));
    pctest::SetKeyHeld(VK_SHIFT, true);
    for (int i = 0; i < 3; ++i)
        Key(VK_RIGHT);
    pctest::SetKeyHeld(VK_SHIFT, false);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 1, 2, 3}));
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 1, 2, 3})) << "without Shift the cursor only moves";
    // Shift on a set cell clears it, and the cells passed with it held.
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_LEFT);
    // The cursor had reached 3 with Shift and 5 without it, and three steps back bring it to 2, a
    // set cell.
    ASSERT_EQ(edit->GetCursor(), 2);
    ::SendMessageW(edit->m_hWnd, WM_KEYDOWN, VK_SHIFT, 1);
    pctest::SetKeyHeld(VK_SHIFT, true);
    ::SendMessageW(edit->m_hWnd, WM_KEYDOWN, VK_SHIFT, 0x40000001);  // the key repeats: no toggle
    // Cell 2 was cleared by the Shift press, and moving on with Shift held gives cell 3 the same
    // state, so only 0 and 1 are left.
    Key(VK_RIGHT);
    pctest::SetKeyHeld(VK_SHIFT, false);
    ::SendMessageW(edit->m_hWnd, WM_KEYUP, VK_SHIFT, 0xC0000001);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 1}));
    // Left from the first cell wraps to the last; Delete and Space.
    Key(VK_HOME);
    for (int i = 0; i < 4; ++i)
        Key(VK_LEFT);
    // The cursor stood on 3, so four steps left go 2, 1, 0, 15. Home therefore did not move it:
    // from cell 0 the same steps would have ended on 12.
    EXPECT_EQ(edit->GetCursor(), 15);
    Key(VK_SPACE);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 1, 15}));
    Key(VK_DELETE);
    // A second Delete on the clear cell changes nothing, so Delete clears and does not toggle.
    Key(VK_DELETE);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 1}));
    Key(VK_RIGHT);
    EXPECT_EQ(edit->GetCursor(), 0);
}

TEST_F(LineStyleTest, AccessibilityReadsAndSetsTheCells) {
    // Accessible children count from 1, so cell 2 is child 3 in the calls below.
    edit->SetCell(2, CQNLineStyleEdit::kSet);
    IAccessible* object = AccessibleOf(edit->m_hWnd);
    ASSERT_NE(object, nullptr);
    long count = 0;
    object->get_accChildCount(&count);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(AccText(object, 1), L"点");
    EXPECT_EQ(AccText(object, 3, true), L"前景色");
    EXPECT_EQ(AccText(object, 4, true), L"背景色");
    BSTR action = nullptr;
    ASSERT_EQ(object->get_accDefaultAction(Child(3), &action), S_OK);
    EXPECT_STREQ(action, L"背景色にする");
    ::SysFreeString(action);
    VARIANT role;
    // The edit gives its role as a string of its own, which is why the variant has to be cleared
    // afterwards.
    ASSERT_EQ(object->get_accRole(Child(0), &role), S_OK);
    EXPECT_STREQ(role.vt == VT_BSTR ? role.bstrVal : L"", L"線種編集");
    ::VariantClear(&role);
    struct Put {
        long child;
        const wchar_t* text;
        HRESULT hr;
    };
    // Only the two colour names are taken. Child 5 sets cell 4 and child 3 clears cell 2; an
    // unknown or empty text is refused and leaves cell 5 alone.
    for (const Put& p : {Put{5, L"前景色", S_OK}, Put{3, L"背景色", S_OK}, Put{6, L"赤", E_INVALIDARG},
                         Put{6, L"", E_INVALIDARG}}) {
        BSTR text = ::SysAllocString(p.text);
        EXPECT_EQ(object->put_accValue(Child(p.child), text), p.hr) << p.child;
        ::SysFreeString(text);
    }
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 4}));
    ::EnableWindow(edit->m_hWnd, FALSE);
    // A disabled edit answers S_FALSE both to the default action and to a put, and changes no
    // cell.
    EXPECT_EQ(object->accDoDefaultAction(Child(2)), S_FALSE);
    BSTR set = ::SysAllocString(L"前景色");
    EXPECT_EQ(object->put_accValue(Child(3), set), S_FALSE);
    ::SysFreeString(set);
    EXPECT_EQ(SetCells(), (std::vector<int>{0, 4})) << "a disabled edit keeps its cells";
    ::EnableWindow(edit->m_hWnd, TRUE);
    VARIANT end;
    ::VariantInit(&end);
    object->accNavigate(NAVDIR_RIGHT, Child(16), &end);
    EXPECT_EQ(end.vt, VT_EMPTY) << "nothing after the last cell";
    object->accNavigate(NAVDIR_LEFT, Child(5), &end);
    EXPECT_EQ(end.lVal, 4);
    // Taking the focus moves the cursor, only while the edit has the focus.
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, Child(9)), S_FALSE);
    ::SetFocus(edit->m_hWnd);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, Child(9)), S_OK);
    EXPECT_EQ(edit->GetCursor(), 8);
    object->Release();
    // The four are SetCell, the two accepted puts and the default action on child 1. Refused calls
    // and the move of the cursor raise no event.
    EXPECT_EQ(parent.events.size(), 4u);
}

TEST_F(LineStyleTest, TheViewDrawsDashesAndPassesTheFocusOn) {
    auto* view = Make<CQNLineStyleView>("QNLineStyleView10", 601, 10, 50, 100, 20);
    ASSERT_NE(view, nullptr);
    view->SetColours(RGB(0, 0, 128), RGB(255, 255, 255));
    // Within a byte the highest bit is the first cell: 0x70 is 0111 0000, so cell 0 is the gap and
    // cells 1 to 3 are drawn.
    view->SetPattern(0x70, 4);  // a gap, then three drawn cells; 4 pixels a cell
    ::UpdateWindow(view->m_hWnd);
    const pctest::Capture shot = pctest::CaptureClient(view->m_hWnd);
    struct Pixel {
        int x;
        COLORREF colour;
    };
    // The pattern repeats every 4 * 4 = 16 pixels. x 3 is in the gap and x 10 in cell 2; x 19 and
    // x 25 are the same places, 3 and 9, one period on.
    for (const Pixel& p : {Pixel{3, RGB(255, 255, 255)}, Pixel{10, RGB(0, 0, 128)}, Pixel{19, RGB(255, 255, 255)},
                           Pixel{25, RGB(0, 0, 128)}})
        EXPECT_EQ(shot.At(p.x, 9), p.colour) << p.x;
    EXPECT_EQ(shot.At(50, 2), RGB(255, 255, 255)) << "off the line";
    EXPECT_EQ(::SendMessageW(view->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.m_hWnd),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATEANDEAT);
    // Empties the queue first, so that the key messages found below can only come from the view
    // gaining the focus.
    pctest::PumpPending();
    ::SetFocus(view->m_hWnd);
    MSG down{}, up{};
    // The view passes the focus on by posting a Tab key to itself. The messages are taken off the
    // queue here without being dispatched, so both halves of the key can be checked.
    EXPECT_TRUE(::PeekMessageW(&down, view->m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(down.wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_TRUE(::PeekMessageW(&up, view->m_hWnd, WM_KEYUP, WM_KEYUP, PM_REMOVE));
    IAccessible* object = AccessibleOf(view->m_hWnd);
    ASSERT_NE(object, nullptr);
    VARIANT role;
    object->get_accRole(Child(0), &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);
    object->Release();
}

TEST_F(LineStyleTest, Screenshot) {
    auto* view = Make<CQNLineStyleView>("QNLineStyleView10", 602, 10, 50, 276, 24);
    ASSERT_NE(view, nullptr);
    // The low byte 0x0F has its set bits at the end, which gives cells 4 to 7, and 0x3C in the
    // next byte gives 10 to 13.
    edit->SetPattern(0xFFFF3C0F);  // cells 4..7 and 10..13 drawn
    view->SetPattern(0x3C0F, 16);
    ::SetFocus(edit->m_hWnd);
    // Leaves the cursor on cell 5, away from cells 4 and 8, whose pixels are read below.
    for (int i = 0; i < 5; ++i)
        Key(VK_RIGHT);
    ::UpdateWindow(parent.m_hWnd);
    pctest::PumpFor(100);
    const pctest::Capture shot = pctest::CaptureClient(parent.m_hWnd);
    // The capture is of the parent, so the edit's own position of 10, 10 is added: cell 4 has its
    // middle at 10 + 46 = 56.
    EXPECT_EQ(shot.At(10 + X(4), 10 + 4), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(shot.At(10 + X(8), 10 + 4), ::GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "colour-controls-line-style"));
}

}  // namespace
}  // namespace pickertest
