// The hatching-pattern view and edit under Wine: cells painted by mouse
// along lines, toggled and carried by keys, the side, the four methods, the
// events, accessibility, a grid too small to show, and the screenshot.
#include "PickerTestKit.h"

#include <cstdarg>

#include "controls/color/QNHatchingPatternEdit.h"
#include "controls/color/QNHatchingPatternView.h"
#include "tests/common/WinEventRecorder.h"
#include "tests/common/WindowTestKit.h"

namespace pickertest {
namespace {

using qn::color::CellPoint;

// The list holds one VT_I4 and ends with a zero. Call reads its variadic arguments by this list,
// so the value passed with it has to be a long.
constexpr BYTE kLongArg[] = {VT_I4, 0};
// Events count columns and rows from 1 while CellPoint counts from 0, so painting cell {7, 7} is
// expected as CellChange(8, 8). The 700 is the id SetUp gives the edit.
ControlEvent CellChange(long column, long row) { return {700, 1, column, row}; }
ControlEvent CellHover(long column, long row) { return {700, 2, column, row}; }

// Hands the variadic arguments to Invoke as a va_list, so a method is reached by its DISPID. The
// compiler can't check them against the type list, which is why literals are written as 0L and not
// 0.
long Call(CQxCustomControl* control, DISPID id, const BYTE* types, ...) {
    // The tests expect 0 or 1, so a call that writes no result shows up as -1.
    long answer = -1;
    va_list args;
    va_start(args, types);
    control->Invoke(id, DISPATCH_METHOD, VT_I4, &answer, types, args);
    va_end(args);
    return answer;
}

// Holds one edit with an 8 by 8 grid. Tests drive it with window messages through Mouse and Key,
// then compare the set cells from SetCells and the notifications gathered in parent.events.
class HatchingPatternTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        edit = Make<CQNHatchingPatternEdit>("QNHatchingPatternEdit10", 700, 10, 10, 100, 100);  // cells of 12
        // A fatal failure in SetUp keeps the test body from running, so the tests use edit without
        // a null check of their own.
        ASSERT_NE(edit, nullptr);
        // Anything recorded while the edit was made is dropped, as the tests compare whole event
        // lists.
        parent.events.clear();
    }
    // The middle of a cell of the 8-cell grid.
    static int At(int i) { return 9 + 12 * i; }
    // Collects the cells row by row, left to right, so expected lists must be in that order too:
    // {3, 2} comes before {2, 3}. The bounds come from GetSide, which lets it work at side 16 as
    // well.
    std::vector<CellPoint> SetCells() const {
        std::vector<CellPoint> cells;
        for (int y = 0; y < edit->GetSide(); ++y)
            for (int x = 0; x < edit->GetSide(); ++x)
                if (edit->IsSet({x, y}))
                    cells.push_back({x, y});
        return cells;
    }
    void Key(UINT vk) { PressKey(edit->m_hWnd, vk); }

    CQNHatchingPatternEdit* edit = nullptr;
};

using Cells = std::vector<CellPoint>;

TEST_F(HatchingPatternTest, TheLeftButtonPaintsAStraightLine) {
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, At(0), At(0), MK_LBUTTON);
    EXPECT_EQ(edit->GetMode(), CQNHatchingPatternEdit::kLeftPaint);
    EXPECT_EQ(::GetCapture(), edit->m_hWnd);
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    // One move jumps from the first cell to the last, so the six cells between them can be set
    // only by the edit drawing the line itself.
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, At(7), At(7), MK_LBUTTON);
    Mouse(edit->m_hWnd, WM_LBUTTONUP, At(7), At(7));
    EXPECT_EQ(SetCells(), (Cells{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
    EXPECT_EQ(edit->Cursor(), (CellPoint{7, 7}));
    EXPECT_EQ(edit->GetMode(), CQNHatchingPatternEdit::kIdle);
    EXPECT_NE(::GetCapture(), edit->m_hWnd);
    // The line set eight cells, but events name just the pressed cell and the cell the move ended
    // on. The button up adds none.
    EXPECT_EQ(parent.events, (Events{CellChange(1, 1), CellHover(8, 8), CellChange(8, 8)}));

    // The right button clears along its line; a press on a clear cell tells nothing.
    parent.events.clear();
    // Row 3 holds a single set cell, {3, 3} from the diagonal, and the press lands on {0, 3},
    // which is already clear.
    Mouse(edit->m_hWnd, WM_RBUTTONDOWN, At(0), At(3), MK_RBUTTON);
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, At(7), At(3), MK_RBUTTON);
    Mouse(edit->m_hWnd, WM_LBUTTONUP, At(7), At(3));  // not its button: still painting
    EXPECT_EQ(edit->GetMode(), CQNHatchingPatternEdit::kRightPaint);
    Mouse(edit->m_hWnd, WM_RBUTTONUP, At(7), At(3));
    EXPECT_EQ(SetCells(), (Cells{{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
    // The change is told for the cell under the pointer, {7, 3}, although the cell that was
    // cleared is {3, 3}.
    EXPECT_EQ(parent.events, (Events{CellHover(8, 4), CellChange(8, 4)}));
    parent.events.clear();
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, At(2), At(3));
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, 99, 99);  // outside the grid
    EXPECT_EQ(parent.events, (Events{CellHover(3, 4)}));
    EXPECT_EQ(SetCells().size(), 7u) << "hovering paints nothing";
}

TEST_F(HatchingPatternTest, ShiftCarriesTheCursorCellAlongAndArrowsWrap) {
    ::SetFocus(edit->m_hWnd);
    // With no arrow, Shift alone flips the cursor cell, here {0, 0} from clear to set.
    Key(VK_SHIFT);
    EXPECT_EQ(SetCells(), (Cells{{0, 0}}));
    // The held state is set apart from the key messages, and must be released again before the
    // plain arrows below, or those would carry the cell along too.
    pctest::SetKeyHeld(VK_SHIFT, true);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    pctest::SetKeyHeld(VK_SHIFT, false);
    EXPECT_EQ(SetCells(), (Cells{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(parent.events, (Events{CellChange(1, 1), CellChange(2, 1), CellChange(2, 2)}));
    struct Move {
        UINT key;
        CellPoint to;
    };
    // Starting from {1, 1}, the moves cross the top, left and right edges and the bottom: up from
    // row 0 lands on row 7, left from column 0 on column 7, and back again.
    for (const Move& m : {Move{VK_UP, {1, 0}}, Move{VK_UP, {1, 7}}, Move{VK_LEFT, {0, 7}}, Move{VK_LEFT, {7, 7}},
                          Move{VK_RIGHT, {0, 7}}, Move{VK_DOWN, {0, 0}}}) {
        Key(m.key);
        EXPECT_EQ(edit->Cursor(), m.to) << m.key;
    }
    // Without Shift the arrows move the cursor and leave the three cells as they were.
    EXPECT_EQ(SetCells().size(), 3u);
    // A held key keeps the mouse out; the key up ends it.
    ::SendMessageW(edit->m_hWnd, WM_KEYDOWN, VK_SPACE, 1);
    // The key down is sent by itself, without its key up, to keep the edit in keyboard mode. Space
    // has already flipped the cursor cell {0, 0} back to clear.
    EXPECT_EQ(edit->GetMode(), CQNHatchingPatternEdit::kKeyboard);
    EXPECT_EQ(SetCells(), (Cells{{1, 0}, {1, 1}}));
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, At(5), At(5), MK_LBUTTON);
    EXPECT_FALSE(edit->IsSet({5, 5}));
    ::SendMessageW(edit->m_hWnd, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(edit->GetMode(), CQNHatchingPatternEdit::kIdle);
    // Equality, not a bit test: the edit asks for the arrows and nothing more, so Tab and Return
    // stay with the dialog.
    EXPECT_EQ(::SendMessageW(edit->m_hWnd, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(HatchingPatternTest, TheEditTakesTheArrowsBeforeTheDialog) {
    ::SetFocus(edit->m_hWnd);
    struct Case {
        UINT message;
        WPARAM key;
        BOOL taken;
    };
    for (const Case& c : {Case{WM_KEYDOWN, VK_RIGHT, TRUE}, Case{WM_KEYUP, VK_RIGHT, TRUE}, Case{WM_KEYDOWN, VK_TAB, FALSE},
                          Case{WM_KEYDOWN, VK_RETURN, FALSE}, Case{WM_CHAR, 'a', FALSE}}) {
        // The message is given straight to PreTranslateMessage and never dispatched, so a cursor
        // move can come only from that call.
        MSG msg{edit->m_hWnd, c.message, c.key, 1, 0, {}};
        EXPECT_EQ(edit->PreTranslateMessage(&msg), c.taken) << c.message << " " << c.key;
    }
    // One step in total shows that the key down moves the cursor and the key up, though taken,
    // does not.
    EXPECT_EQ(edit->Cursor(), (CellPoint{1, 0})) << "the right arrow moved the cursor";
}

TEST_F(HatchingPatternTest, AccessibilityToolsHearOfPaintedCellsAndTheCursor) {
    // The recorder takes a range of event ids, so other object events between these two would also
    // appear in the lists below.
    pctest::WinEventRecorder events(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE);
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, At(1), At(0), MK_LBUTTON);  // child 2
    Mouse(edit->m_hWnd, WM_MOUSEMOVE, At(3), At(0), MK_LBUTTON);    // children 2 to 4
    Mouse(edit->m_hWnd, WM_LBUTTONUP, At(3), At(0));
    const HWND w = edit->m_hWnd;
    // Child ids run along the rows from 1, so {1, 0} is child 2. It reports its value twice
    // because the line drawn by the move includes its starting cell.
    EXPECT_EQ(events.For(w, 2), (std::vector<DWORD>{EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE,
                                                    EVENT_OBJECT_VALUECHANGE}));
    // Child 3 lies inside the line: its value changes but the cursor never stops there, so no
    // focus event is expected.
    EXPECT_EQ(events.For(w, 3), (std::vector<DWORD>{EVENT_OBJECT_VALUECHANGE}));
    EXPECT_EQ(events.For(w, 4), (std::vector<DWORD>{EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE}));
}

TEST_F(HatchingPatternTest, TheSideAndTheMethods) {
    edit->SetSide(8);
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, At(1), At(1), MK_LBUTTON);
    Mouse(edit->m_hWnd, WM_LBUTTONUP, At(1), At(1));
    ::SetFocus(edit->m_hWnd);
    // Moves the cursor to {2, 1}, so that its return to {0, 0} after the side changes can be seen.
    Key(VK_RIGHT);
    struct Side {
        int put, now;
    };
    // 12 and 0 are refused and leave the side at 8; 16 is accepted.
    for (const Side& s : {Side{12, 8}, Side{0, 8}, Side{16, 16}}) {
        edit->Dispatch().CallPutProperty(CQNHatchingPatternEdit::kPatternSide, VT_I2, s.put);
        long side = 0;
        edit->GetProperty(CQNHatchingPatternEdit::kPatternSide, VT_I2, &side);
        EXPECT_EQ(side, s.now) << s.put;
    }
    // The cell {1, 1} becomes the block from {2, 2} to {3, 3}.
    EXPECT_EQ(SetCells(), (Cells{{2, 2}, {3, 2}, {2, 3}, {3, 3}})) << "every cell doubled";
    EXPECT_EQ(edit->Cursor(), (CellPoint{0, 0}));

    parent.events.clear();
    EXPECT_EQ(Call(edit, CQNHatchingPatternEdit::kRotate, kNoArgs), 1);
    // At side 16 a clockwise turn sends {x, y} to {15 - y, x}, so {2, 2} goes to {13, 2} and {2,
    // 3} to {12, 2}.
    EXPECT_EQ(SetCells(), (Cells{{12, 2}, {13, 2}, {12, 3}, {13, 3}})) << "a quarter turn clockwise";
    EXPECT_EQ(Call(edit, CQNHatchingPatternEdit::kClear, kNoArgs), 1);
    EXPECT_TRUE(SetCells().empty());
    EXPECT_EQ(Call(edit, CQNHatchingPatternEdit::kRotate, kNoArgs), 1) << "a blank stays blank";
    EXPECT_TRUE(SetCells().empty());
    EXPECT_EQ(Call(edit, CQNHatchingPatternEdit::kInvert, kNoArgs), 1);
    EXPECT_EQ(SetCells().size(), 256u);
    EXPECT_TRUE(parent.events.empty()) << "the methods raise no CellChange";
    struct Stock {
        long n, answer;
        int side;
    };
    // A refused number answers 0 and keeps side 16, while pattern 3 brings the side back to 8. The
    // braces of std::pair fix the order left to right, so GetSide is read after the load.
    for (const Stock& s : {Stock{0, 0, 16}, Stock{91, 0, 16}, Stock{3, 1, 8}})
        EXPECT_EQ((std::pair{Call(edit, CQNHatchingPatternEdit::kLoadStockPattern, kLongArg, s.n), edit->GetSide()}),
                  (std::pair{s.answer, s.side}))
            << s.n;
    BYTE rows[8];
    ASSERT_TRUE(CQxBitPattern::HatchRows(3, rows));
    BYTE bits[8] = {};
    EXPECT_EQ(edit->Picture().GetBits(bits, 8), 8);
    EXPECT_EQ(std::vector<BYTE>(bits, bits + 8), std::vector<BYTE>(rows, rows + 8));
}

TEST_F(HatchingPatternTest, AGridTooSmallIgnoresMouseAndKeys) {
    // Eight columns in 16 pixels would get two each even before the frame is taken off, and the
    // layout comes out empty.
    auto* small = Make<CQNHatchingPatternEdit>("QNHatchingPatternEdit10", 701, 150, 10, 16, 40);
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->Layout().Empty());
    Mouse(small->m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    ::SetFocus(small->m_hWnd);
    PressKey(small->m_hWnd, VK_SPACE);
    // No bits at all, rather than a blank picture: the ignored input must not create one.
    EXPECT_FALSE(small->Picture().HasBits());
    EXPECT_EQ(small->GetMode(), CQNHatchingPatternEdit::kIdle);
    ::UpdateWindow(small->m_hWnd);
    const pctest::Capture shot = pctest::CaptureClient(small->m_hWnd);
    EXPECT_EQ(shot.At(8, 20), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shot.At(0, 20), ::GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(HatchingPatternTest, AccessibilityWalksTheGrid) {
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, At(2), At(1), MK_LBUTTON);
    Mouse(edit->m_hWnd, WM_LBUTTONUP, At(2), At(1));
    IAccessible* object = AccessibleOf(edit->m_hWnd);
    ASSERT_NE(object, nullptr);
    long count = 0;
    object->get_accChildCount(&count);
    EXPECT_EQ(count, 64);
    // Cell {2, 1} is child 1 * 8 + 2 + 1 = 11. Its text says foreground, and that of its clear
    // neighbour 12 says background.
    EXPECT_EQ(AccText(object, 11, true), L"前景色");
    EXPECT_EQ(AccText(object, 12, true), L"背景色");
    VARIANT focus;
    ASSERT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, 11);
    struct Move {
        long from, direction, to;
    };
    // Unlike the arrow keys, navigation stops at the edges, shown by 0. NAVDIR_NEXT follows the
    // child order instead, so 16 at the end of a row leads to 17.
    for (const Move& m : {Move{11, NAVDIR_UP, 3}, Move{11, NAVDIR_DOWN, 19}, Move{3, NAVDIR_UP, 0},
                          Move{9, NAVDIR_LEFT, 0}, Move{16, NAVDIR_RIGHT, 0}, Move{16, NAVDIR_NEXT, 17},
                          Move{60, NAVDIR_DOWN, 0}}) {
        VARIANT end;
        ::VariantInit(&end);
        object->accNavigate(m.direction, Child(m.from), &end);
        EXPECT_EQ(end.vt == VT_I4 ? end.lVal : 0, m.to) << m.from << " dir " << m.direction;
    }
    parent.events.clear();
    BSTR text = ::SysAllocString(L"前景色");
    // Writing the foreground text sets child 64, and the default action flips child 11 from set to
    // clear. Both raise CellChange, which the methods do not.
    EXPECT_EQ(object->put_accValue(Child(64), text), S_OK);
    ::SysFreeString(text);
    EXPECT_EQ(object->accDoDefaultAction(Child(11)), S_OK);
    EXPECT_EQ(SetCells(), (Cells{{7, 7}}));
    EXPECT_EQ(parent.events, (Events{CellChange(8, 8), CellChange(3, 2)}));
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(1)), S_OK);
    // The first cell starts 3 pixels in from the client corner. accLocation answers in screen
    // coordinates, hence the conversion.
    POINT origin{3, 3};
    ::ClientToScreen(edit->m_hWnd, &origin);
    EXPECT_EQ((std::vector<long>{left, top, width, height}), (std::vector<long>{origin.x, origin.y, 12, 12}));
    object->Release();
}

TEST_F(HatchingPatternTest, TheViewTilesItsPicture) {
    auto* view = Make<CQNHatchingPatternView>("QNHatchingPatternView10", 702, 150, 10, 50, 50);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Call(view, CQNHatchingPatternView::kLoadStockPattern, kLongArg, 0L), 0);
    EXPECT_EQ(Call(view, CQNHatchingPatternView::kLoadStockPattern, kLongArg, 91L), 0);
    CQxBitPattern picture;
    picture.Create(8, TRUE);
    picture.SetBit(0, 0, TRUE);
    picture.SetBit(1, 0, TRUE);
    view->SetColours(RGB(200, 0, 0), RGB(255, 255, 255));
    view->SetPicture(picture);
    ::UpdateWindow(view->m_hWnd);
    const pctest::Capture shot = pctest::CaptureClient(view->m_hWnd);
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    // One bit covers one pixel inside a one-pixel frame, so bit 0 is drawn at x = 1 and again at x
    // = 9, a period of 8 later.
    for (const Pixel& p : {Pixel{1, 1, RGB(200, 0, 0)}, Pixel{2, 1, RGB(200, 0, 0)}, Pixel{3, 1, RGB(255, 255, 255)},
                           Pixel{9, 1, RGB(200, 0, 0)}, Pixel{1, 2, RGB(255, 255, 255)},
                           Pixel{0, 0, ::GetSysColor(COLOR_WINDOWFRAME)}, Pixel{49, 49, ::GetSysColor(COLOR_WINDOWFRAME)}})
        EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(Call(view, CQNHatchingPatternView::kLoadStockPattern, kLongArg, 1L), 1);
    EXPECT_EQ(view->Picture().GetSize(), 8);
}

TEST_F(HatchingPatternTest, Screenshot) {
    auto* view = Make<CQNHatchingPatternView>("QNHatchingPatternView10", 703, 130, 10, 60, 60);
    ASSERT_NE(view, nullptr);
    edit->LoadStockPattern(7);
    view->LoadStockPattern(7);
    Mouse(edit->m_hWnd, WM_LBUTTONDOWN, At(3), At(3), MK_LBUTTON);
    Mouse(edit->m_hWnd, WM_LBUTTONUP, At(3), At(3));
    ::UpdateWindow(parent.m_hWnd);
    pctest::PumpFor(100);
    const pctest::Capture shot = pctest::CaptureClient(parent.m_hWnd);
    // The capture is of the parent, so the edit's own position of 10 is added. The point sits 3
    // pixels off the middle of the cell to miss the cursor mark.
    EXPECT_EQ(shot.At(10 + At(3) - 3, 10 + At(3) - 3), RGB(0, 0, 0)) << "the set cursor cell";
    EXPECT_EQ(shot.At(10 + 44, 10 + At(3) - 3), RGB(255, 255, 255)) << "its mark through the middle column";
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "colour-controls-hatching"));
}

}  // namespace
}  // namespace pickertest
