/*
 * Draws the address list in its own child window and turns keys, mouse and scroll bar input into
 * cursor moves, selections, column widths and events for the owner. WindowProc passes messages to
 * Handle, which hands them to the input and painting methods; layout_ knows where rows and columns
 * lie. Input changes the book through EngineCall, and BookChanged brings layout, picture and
 * events in line with the book. Rows count from 0 here but the book's positions from 1, and the
 * row after the last record stands for the null record, rid 0.
 */
#include "addressbook/win/AdlGrid.h"

#include "misc/win/WindowsX.h"
#include <imm.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "addressbook/api/AdlApiSupport.h"
#include "addressbook/core/BookView.h"
#include "addressbook/core/CellText.h"
#include "addressbook/core/ValueText.h"
#include "addressbook/win/GridCell.h"
#include "addressbook/win/ListFont.h"
#include "addressbook/win/MarkIcon.h"

namespace qn::adl {

namespace {

constexpr wchar_t kClassName[] = L"QNAdlGrid10";
constexpr COLORREF kGridLine = RGB(0xD0, 0xD0, 0xD0);
constexpr COLORREF kSelectedRow = RGB(0xD8, 0xE8, 0xFF);
constexpr COLORREF kDeceased = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kCursorFrame = RGB(0x00, 0x00, 0x00);
constexpr int kItemRelation = 17;
constexpr int kWheelRows = 3;
// A held scroll bar button: one step at once, again after a pause, then quickly.
constexpr UINT_PTR kBarRepeatTimer = 0x4144;
// Milliseconds: the first wait after a press, then the interval while the button stays down.
constexpr UINT kBarRepeatFirst = 350, kBarRepeatFast = 50;

Book* OpenBook()
{
    // The state can hold a Book object with no book open in it; callers get null for that as well.
    Book* book = api::State().book.get();
    return book && book->hasBook() ? book : nullptr;
}

bool Displaying() { return api::State().display; }

// Runs a change of the cursor or the book through the engine's boundary, so
// that the status, the conditions and the list's events follow it.
template <typename F>
void EngineCall(F&& body)
{
    // The wrapper answers 0 whatever the body did, and Guard's own result is dropped. A caller
    // that must know whether the change took place has to read the book again, as the context menu
    // does with CurrentRow().
    api::Guard(-1, [&](Book& b) {
        body(b);
        return 0;
    });
}

void FillRect(HDC dc, int l, int t, int r, int b, COLORREF color)
{
    // An opaque ExtTextOutW without text fills the rectangle with the background colour, so no
    // brush is needed. The old colour is put back because DrawCell paints with whatever background
    // the DC holds.
    const COLORREF old = SetBkColor(dc, color);
    const RECT rect{l, t, r, b};
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

// One line of a cell: a text with line breaks shows its first line and "…".
std::u16string OneLine(const std::u16string& text)
{
    const size_t end = text.find_first_of(u"\r\n");
    if (end == std::u16string::npos) return text;
    return text.substr(0, end) + u"…";
}

bool IsPairStart(const std::u16string& text, size_t i)
{
    // A high surrogate counts only with a low one right after it; a lone half is handled as an
    // ordinary character.
    return text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

bool HoldsSurrogatePair(const std::u16string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        if (IsPairStart(text, i)) return true;
    return false;
}

// A text holding characters outside the basic plane (𠮷, 𩸽), piece by
// piece: some systems measure and draw such a pair as two missing-glyph
// boxes, so each pair gets one place, no wider than a full-width ideograph
// (which these characters are), and is clipped to it.
void DrawCellWithPairs(HDC dc, const RECT& box, const std::u16string& text, UINT align)
{
    struct Piece {
        size_t start, length;
        int width;
        bool pair;
    };
    const auto* chars = reinterpret_cast<const wchar_t*>(text.c_str());
    const auto widthOf = [&](size_t start, size_t length) {
        SIZE size{};
        GetTextExtentPoint32W(dc, chars + start, static_cast<int>(length), &size);
        return static_cast<int>(size.cx);
    };
    SIZE ideographSize{};
    GetTextExtentPoint32W(dc, L"国", 1, &ideographSize);
    const int ideograph = ideographSize.cx;
    // Splits the text into runs without pairs and single pairs: "A𠮷B" becomes three pieces of 1, 2
    // and 1 UTF-16 units. The total of their widths is needed before the first piece can be
    // placed.
    std::vector<Piece> pieces;
    int total = 0;
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        const bool pair = IsPairStart(text, i);
        if (pair) {
            end = i + 2;
        } else {
            while (end < text.size() && !IsPairStart(text, end)) ++end;
        }
        // A pair measured as two missing-glyph boxes would be too wide, so one ideograph is its
        // limit.
        const int width = pair ? std::min(widthOf(i, 2), ideograph) : widthOf(i, end - i);
        pieces.push_back({i, end - i, width, pair});
        total += width;
        i = end;
    }
    // The background is filled once here, since the pieces below are drawn without ETO_OPAQUE.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    // The alignment is worked out by hand from the total: in a box from 100 to 200, a text 40 wide
    // starts at 157 when right-aligned, at 130 when centred and at 103 otherwise.
    int x = align == TA_RIGHT ? box.right - 3 - total : align == TA_CENTER ? (box.left + box.right - total) / 2 : box.left + 3;
    // x is now the left edge of a piece, whatever the cell's own alignment is.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (const Piece& p : pieces) {
        RECT clip = box;
        if (p.pair) {
            // The pair's place is cut to the cell as well; if nothing of it is left, the piece is
            // skipped but x still moves on.
            clip.left = std::max(box.left, static_cast<LONG>(x));
            clip.right = std::min(box.right, static_cast<LONG>(x + p.width));
        }
        if (clip.left < clip.right)
            ExtTextOutW(dc, x, box.top + 2, ETO_CLIPPED, &clip, chars + p.start, static_cast<UINT>(p.length), nullptr);
        x += p.width;
    }
}

// A cell's text over its background (the DC's background colour) in one call.
void DrawCell(HDC dc, const RECT& box, const std::u16string& text, UINT align)
{
    // Measuring is only for the rare text with a pair.
    if (HoldsSurrogatePair(text)) {
        DrawCellWithPairs(dc, box, text, align);
        return;
    }
    // GDI reads x according to the text alignment: as the right edge, the middle or the left edge
    // of the text. The alignment must therefore be set to match before the call.
    const int x = align == TA_RIGHT ? box.right - 3 : align == TA_CENTER ? (box.left + box.right) / 2 : box.left + 3;
    SetTextAlign(dc, align | TA_TOP);
    ExtTextOutW(dc, x, box.top + 2, ETO_CLIPPED | ETO_OPAQUE, &box, reinterpret_cast<const wchar_t*>(text.c_str()),
                static_cast<UINT>(text.size()), nullptr);
}

bool StartsWith(const std::u16string& text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

bool AdlGrid::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    // The window class is registered by the first call; later grids in the process reuse the atom.
    static const ATOM registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &AdlGrid::WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc);
    }();
    if (!registered) return false;
    // The grid draws its own bars, so the standard scroll styles are taken out, and WS_POPUP
    // cannot go together with WS_CHILD. For a child window the menu argument carries the control
    // id, which the focus messages read back with GetDlgCtrlID.
    window_ = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"",
                              (style & ~(WS_POPUP | WS_VSCROLL | WS_HSCROLL)) | WS_CHILD | WS_CLIPSIBLINGS,
                              rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), this);
    return window_ != nullptr;
}

void AdlGrid::SetEditor(HWND editor)
{
    // A null editor detaches the old one; KeepEditorOnCell then does nothing.
    editor_ = editor;
    KeepEditorOnCell();
}

LRESULT CALLBACK AdlGrid::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* grid = static_cast<AdlGrid*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because WM_CREATE arrives before CreateWindowExW returns, and Relayout already
        // needs window_.
        grid->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grid));
    }
    auto* grid = reinterpret_cast<AdlGrid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no grid and get the default
    // handling.
    if (!grid) return DefWindowProcW(window, msg, wParam, lParam);
    // A C++ exception must not pass through the system's code that called this procedure.
    try {
        return grid->Handle(msg, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(window, msg, wParam, lParam);
    }
}

LRESULT AdlGrid::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        icons_ = MarkIconsWanted();
        Relayout();
        return 0;
    case WM_NCDESTROY: {
        // Cuts the link first, so that a later message cannot reach this object. GridDestroyed
        // comes last, and no member is used after it.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        if (font_) DeleteObject(font_);
        font_ = nullptr;
        window_ = nullptr;
        events_.GridDestroyed();
        return 0;
    }
    case WM_SIZE:
        // The bars are placed first, because that also gives the layout its new client size, from
        // which the scroll ranges follow.
        PlaceBars(LOWORD(lParam), HIWORD(lParam));
        UpdateScrollBars();
        Scrolled();
        return 0;
    case WM_TIMER:
        if (wParam != kBarRepeatTimer) return DefWindowProcW(window_, msg, wParam, lParam);
        // Held longer: the button repeats faster.
        SetTimer(window_, kBarRepeatTimer, kBarRepeatFast, nullptr);
        BarStep();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gets the capture. If it is another one, the button's release
        // will not arrive here, so the press ends now.
        if (pressedBar_ && reinterpret_cast<HWND>(lParam) != window_) EndBarPress();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased: Paint fills the whole client itself, and an erase
        // before it would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even while the display is held. They mark the area as valid;
        // without them the system would go on sending WM_PAINT.
        HDC dc = BeginPaint(window_, &ps);
        // Held display keeps the old picture until the engine lets it go.
        if (Displaying()) Paint(dc, ps.rcPaint);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_GETDLGCODE:
        // Without this answer a dialog would take the arrows and Tab to move between its controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SendMessageW(GetParent(window_), msg == WM_SETFOCUS ? kGridGotFocus : kGridLostFocus,
                     GetDlgCtrlID(window_), reinterpret_cast<LPARAM>(window_));
        // The cursor frame has another colour without the focus, so a change of focus needs a
        // repaint.
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        OnKey(wParam);
        return 0;
    case WM_CHAR:
        OnChar(wParam);
        return 0;
    case WM_IME_STARTCOMPOSITION:
        events_.Fire(kGridImeStart, {});
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        // The bars lie inside the client area, so they get the mouse first; OnButton sees what
        // they leave.
        if (!BarMouse(msg, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) OnButton(msg, lParam);
        return 0;
    case WM_MOUSEWHEEL: {
        // A turn away from the user is positive and scrolls up: a delta of 240 is 2 steps, which
        // is 6 rows towards the top.
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        layout_.scrollTo(layout_.firstRow() - steps * kWheelRows, layout_.firstColumn());
        Scrolled();
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The grid's own bars call OnScroll directly; these messages serve senders that address
        // the window in the standard way.
        OnScroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    default:
        return DefWindowProcW(window_, msg, wParam, lParam);
    }
}

void AdlGrid::UpdateFont()
{
    Book* book = OpenBook();
    const int zoom = book ? book->zoom() : 100;
    // The font depends on the zoom alone, so it is kept until that changes. Without a book the
    // zoom counts as 100.
    if (font_ && zoom == fontZoom_) return;
    if (font_) DeleteObject(font_);
    font_ = CreateListFont(zoom);
    fontZoom_ = zoom;
}

void AdlGrid::Relayout()
{
    UpdateFont();
    GridMetrics m;
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // Both widths are rounded up when charWidth is worked out: six digits 43 wide give (43 + 5) /
    // 6 = 8 for one, and a kanji 15 wide gives (15 + 1) / 2 = 8 for its half.
    SIZE digits{}, kanji{};
    GetTextExtentPoint32W(dc, L"000000", 6, &digits);
    GetTextExtentPoint32W(dc, L"漢", 1, &kanji);
    // The font is taken out of the DC before the DC goes back, so that UpdateFont can delete it
    // later.
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    // Widths count half-width characters, a full-width one as two: in faces
    // whose digits or full-width characters are wider than the average the
    // unit grows, so that a column as wide as its heading shows all of it.
    m.charWidth = std::max<int>(
        {1, tm.tmAveCharWidth, static_cast<int>((digits.cx + 5) / 6), static_cast<int>((kanji.cx + 1) / 2)});
    // Two pixels above the text, two below it and one for the line under the row.
    m.rowHeight = tm.tmHeight + 5;
    m.headerHeight = tm.tmHeight + 7;
    m.rowHeaderWidth = digits.cx + 12;
    // With no book open the layout keeps its former rows and columns; only the bars are placed
    // anew.
    if (Book* book = OpenBook()) layout_.build(*book, m);
    RECT client{};
    GetClientRect(window_, &client);
    PlaceBars(client.right, client.bottom);
}

void AdlGrid::PlaceBars(int width, int height)
{
    const int across = GetSystemMetrics(SM_CXVSCROLL), down = GetSystemMetrics(SM_CYHSCROLL);
    // The list gets what the bars leave: a client of 400 by 300 with bars 17 thick gives 383 by
    // 283. A window smaller than the bars gives 0, not a negative size.
    const int listWidth = std::max(0, width - across), listHeight = std::max(0, height - down);
    vbar_.setRect(RECT{listWidth, 0, width, listHeight});
    hbar_.setRect(RECT{0, listHeight, listWidth, height});
    layout_.setClient(listWidth, listHeight);
}

// The bars are drawn with the next paint of the rows, and only their own
// part is asked for when nothing else moved.
void AdlGrid::UpdateScrollBars()
{
    const int columns = static_cast<int>(layout_.columns().size());
    if (vbar_.set(0, layout_.rowCount() - 1, layout_.pageRows(), layout_.firstRow()))
        InvalidateRect(window_, &vbar_.rect(), FALSE);
    // This bar counts columns, not pixels. With 2 fixed columns out of 5 it runs from 2 to 4; if
    // all columns are fixed, the max keeps the end from falling below the start.
    if (hbar_.set(layout_.fixedCount(), std::max(layout_.fixedCount(), columns - 1), 1, layout_.firstColumn()))
        InvalidateRect(window_, &hbar_.rect(), FALSE);
}

// The view moved: repaint, keep the editor on its cell, tell the owner.
void AdlGrid::Scrolled()
{
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, FALSE);
    KeepEditorOnCell();
    RECT cell{};
    // A hidden cell gives an all-zero rectangle, so it compares equal the next time and its event
    // is sent once, not with each scroll.
    const bool shown = CurrentCellOnScreen(cell);
    if (!EqualRect(&cell, &seenCell_)) {
        // Stored before the event, so that a handler which scrolls or moves the cursor compares
        // against the new place.
        seenCell_ = cell;
        if (shown) {
            std::array<VARIANT, 2> args{};
            // The position is in screen coordinates; -1, -1 says that the cell is out of sight.
            args[0].vt = VT_I4;
            args[0].lVal = cell.left;
            args[1].vt = VT_I4;
            args[1].lVal = cell.top;
            events_.Fire(kGridPositionChanged, args);
        } else {
            std::array<VARIANT, 2> args{};
            args[0].vt = args[1].vt = VT_I4;
            args[0].lVal = args[1].lVal = -1;
            events_.Fire(kGridPositionChanged, args);
        }
    }
}

void AdlGrid::KeepEditorOnCell()
{
    // The editor belongs to someone else and may have been destroyed since SetEditor.
    if (!editor_ || !IsWindow(editor_)) return;
    RECT cell{};
    if (!CurrentCellOnScreen(cell)) return;
    HWND host = GetParent(editor_);
    // The cell comes in screen coordinates, while SetWindowPos wants those of the editor's parent.
    // The RECT is converted as two points.
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&cell), 2);
    RECT now{};
    GetWindowRect(editor_, &now);
    // The editor is not made lower than it is now, so one that has grown over several lines keeps
    // its height.
    const int height = std::max<int>(cell.bottom - cell.top, now.bottom - now.top);
    SetWindowPos(editor_, HWND_TOP, cell.left, cell.top, cell.right - cell.left, height, SWP_NOACTIVATE);
}

int AdlGrid::CurrentRow()
{
    Book* book = OpenBook();
    if (!book) return 0;
    // Position 3 is row 2. A record without a position, such as the null record, gives the last
    // row.
    const int position = book->positionOf(book->currentRid());
    return position > 0 ? position - 1 : layout_.rowCount() - 1;
}

int AdlGrid::CurrentColumn()
{
    Book* book = OpenBook();
    // A cursor on an item that has no column counts as being in the first column.
    return book ? std::max(0, layout_.columnOf(book->cursor().item)) : 0;
}

bool AdlGrid::CurrentCellOnScreen(RECT& out)
{
    // Cleared first, because Scrolled compares the rectangle even when the answer is false.
    out = {};
    if (!window_ || !OpenBook()) return false;
    GridRect r;
    if (!layout_.cellRect(CurrentRow(), CurrentColumn(), r)) return false;
    out = {r.left, r.top, r.right, r.bottom};
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&out), 2);
    return true;
}

void AdlGrid::BookChanged(bool forced)
{
    // Remembered before the early returns, so a forced call made without a window or while the
    // display is held still takes effect at the next call that gets through.
    iconsStale_ = iconsStale_ || forced;
    if (!window_) return;
    Book* book = OpenBook();
    if (!book || !Displaying()) return;
    // A redraw asked for after the user switched between pictures and texts;
    // every other call leaves the setting as read, not from the registry again.
    if (iconsStale_) icons_ = MarkIconsWanted();
    iconsStale_ = false;
    Relayout();
    // Only a cursor move scrolls; other calls leave the user's scrolling alone.
    if (book->currentRid() != visibleRid_ || book->cursor().item != visibleItem_) {
        // Kept apart from seenRid_ and seenItem_: these two tell whether to scroll, the others
        // whether an event is due.
        visibleRid_ = book->currentRid();
        visibleItem_ = book->cursor().item;
        layout_.ensureVisible(CurrentRow(), CurrentColumn());
    }
    InvalidateRect(window_, nullptr, FALSE);
    // A handler that changes the book can bring control back here. The inner call still updates
    // the layout and the picture, but leaves the events to the loop of the outer one.
    if (reporting_) return;
    reporting_ = true;
    // A handler may move the cursor again: report until nothing is new.
    for (int round = 0; round < 4; ++round) {
        bool fired = false;
        if (book->currentRid() != seenRid_ || book->cursor().item != seenItem_) {
            // Stored before firing, so the next round compares with what this event has reported.
            // The loop ends after a round without news, or after four if handlers keep moving the
            // cursor.
            seenRid_ = book->currentRid();
            seenItem_ = book->cursor().item;
            events_.Fire(kGridCellChanged, {});
            fired = true;
        }
        const bool selected = book->selectedCount() > 0;
        if (selected != seenSelection_) {
            seenSelection_ = selected;
            std::array<VARIANT, 1> args{};
            args[0].vt = VT_BOOL;
            args[0].boolVal = selected ? VARIANT_TRUE : VARIANT_FALSE;
            events_.Fire(kGridSelectionChanged, args);
            fired = true;
        }
        // The handler may have closed the book or destroyed the window, so both are looked up
        // again before another round.
        book = OpenBook();
        if (!fired || !book || !window_) break;
    }
    reporting_ = false;
    if (window_) Scrolled();
}

void AdlGrid::MoveTo(int row, int column)
{
    Book* book = OpenBook();
    if (!book || layout_.columns().empty()) return;
    // Callers may pass a row or column just outside the list, such as row - 1 on the first row; it
    // ends at the edge.
    row = std::clamp(row, 0, layout_.rowCount() - 1);
    column = std::clamp(column, 0, static_cast<int>(layout_.columns().size()) - 1);
    // With 4 rows, rows 0 to 2 are the positions 1 to 3 and row 3 is the null record.
    const int32_t rid = row + 1 < layout_.rowCount() ? book->ridAt(row + 1) : 0;
    const int item = layout_.columns()[column].item;
    layout_.ensureVisible(row, column);
    // What is already in place is left alone, so a move within a row does not jump to the same
    // record again.
    EngineCall([&](Book& b) {
        if (b.currentRid() != rid) b.jumpRecord(rid);
        if (b.cursor().item != item) b.setCursorItem(item);
    });
}

void AdlGrid::OnKey(WPARAM key)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const int row = CurrentRow(), column = CurrentColumn();
    const int last = static_cast<int>(layout_.columns().size()) - 1;
    const int page = layout_.pageRows();
    switch (key) {
    case VK_UP: MoveTo(ctrl ? 0 : row - 1, column); break;
    case VK_DOWN: MoveTo(ctrl ? layout_.rowCount() - 1 : row + 1, column); break;
    case VK_LEFT: MoveTo(row, column - 1); break;
    case VK_RIGHT: MoveTo(row, column + 1); break;
    case VK_HOME: MoveTo(ctrl ? 0 : row, 0); break;
    case VK_END: MoveTo(ctrl ? layout_.rowCount() - 1 : row, last); break;
    case VK_PRIOR:
        // The view goes first by a whole page, so the cursor keeps its height in the window as far
        // as the list allows. MoveTo alone would scroll just enough to show the new row.
        layout_.scrollTo(layout_.firstRow() - page, layout_.firstColumn());
        MoveTo(row - page, column);
        break;
    case VK_NEXT:
        layout_.scrollTo(layout_.firstRow() + page, layout_.firstColumn());
        MoveTo(row + page, column);
        break;
    case VK_TAB:
        // Tab runs on over the row ends: with columns 0 to 6, Tab in row 4, column 6 goes to row
        // 5, column 0, and Shift+Tab in row 4, column 0 goes to row 3, column 6.
        if (shift) MoveTo(column > 0 ? row : row - 1, column > 0 ? column - 1 : last);
        else MoveTo(column < last ? row : row + 1, column < last ? column + 1 : 0);
        break;
    case VK_F2: {
        Book* book = OpenBook();
        if (!book) break;
        GridCell* cell = GridCell::Make(*book, book->currentRid(), book->cursor().item);
        if (!cell) break;
        std::array<VARIANT, 1> args{};
        args[0].vt = VT_DISPATCH;
        args[0].pdispVal = cell;
        events_.Fire(kGridActivate, args);
        // The reference from Make is given back here; a handler that keeps the cell has to hold
        // its own.
        cell->Release();
        break;
    }
    default: break;
    }
}

void AdlGrid::OnChar(WPARAM ch)
{
    if (ch == VK_TAB) return;  // moves by WM_KEYDOWN
    short code = static_cast<short>(ch);
    std::array<VARIANT, 1> args{};
    // Passed by reference to a local variable, so the pointer is good only while the event runs.
    args[0].vt = VT_BYREF | VT_I2;
    args[0].piVal = &code;
    events_.Fire(kGridKeyPress, args);
}

void AdlGrid::FireCellEvent(DISPID id, std::span<VARIANT> rest, bool cellFirst, int row, int column)
{
    Book* book = OpenBook();
    if (!book || column < 0 || column >= static_cast<int>(layout_.columns().size())) return;
    // The cell stands for a record, for the null record (0, the last row) or for a column heading
    // (-1, a negative row).
    const int32_t rid = row >= 0 && row + 1 < layout_.rowCount() ? book->ridAt(row + 1) : (row < 0 ? -1 : 0);
    GridCell* cell = GridCell::Make(*book, rid, layout_.columns()[column].item);
    if (!cell) return;
    // Room for the cell and up to four more arguments; the largest caller, the context menu, sends
    // three.
    std::array<VARIANT, 5> args{};
    size_t n = 0;
    if (cellFirst) {
        args[n].vt = VT_DISPATCH;
        args[n++].pdispVal = cell;
    }
    // A plain copy of the VARIANTs, with no reference added. The callers pass numbers and
    // booleans, which need none.
    for (const VARIANT& v : rest) args[n++] = v;
    if (!cellFirst) {
        args[n].vt = VT_DISPATCH;
        args[n++].pdispVal = cell;
    }
    events_.Fire(id, std::span(args.data(), n));
    cell->Release();
}

void AdlGrid::OnButton(UINT msg, LPARAM lParam)
{
    // Read as signed values, since the mouse can be left of or above the window while it is
    // captured.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const GridHit hit = layout_.hitTest(x, y);
    Book* book = OpenBook();
    if (!book) return;
    if (msg == WM_MOUSEMOVE) {
        if (resizing_ >= 0 && GetCapture() == window_) {
            int left = 0;
            if (!layout_.columnX(resizing_, left)) return;
            // The width is stored in characters, not pixels: with a unit of 8, a drag to 83 pixels
            // from the column's left edge gives 10. The limits are 2 and 100.
            const int chars = std::clamp((x - left) / layout_.metrics().charWidth, 2, 100);
            const int item = layout_.columns()[resizing_].item;
            // The layout is not touched here; the book holds the width, and Relayout reads it from
            // there.
            EngineCall([&](Book& b) { b.setItemAttribute(2, item, kAttrWidth, Value::OfInt(chars)); });
        } else {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(hit.area == GridHit::Area::HeaderBorder ? 32644 : 32512)));
        }
        return;
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) SetFocus(window_);
    switch (msg) {
    case WM_LBUTTONDOWN:
        // Forgets an earlier press, so that one on a header or border cannot end as a click on a
        // cell.
        pressedRow_ = pressedColumn_ = -1;
        if (hit.area == GridHit::Area::HeaderBorder) {
            resizing_ = hit.column;
            SetCapture(window_);
        } else if (hit.area == GridHit::Area::Cell) {
            pressedRow_ = hit.row;
            pressedColumn_ = hit.column;
            // Must be read before MoveTo, which makes the pressed cell the current one. The click
            // event on release tells the owner whether the cell was already current.
            wasCurrent_ = hit.row == CurrentRow() && hit.column == CurrentColumn();
            MoveTo(hit.row, hit.column);
        } else if (hit.area == GridHit::Area::RowHeader && hit.row + 1 < layout_.rowCount()) {
            const int32_t rid = book->ridAt(hit.row + 1);
            EngineCall([&](Book& b) { b.selectRecord(rid, 2); });
        } else if (hit.area == GridHit::Area::Header) {
            FireCellEvent(kGridColumnClick, {}, true, -1, hit.column);
        }
        break;
    case WM_LBUTTONUP:
        if (resizing_ >= 0) {
            // Cleared before the capture is released, so the messages that follow no longer count
            // as a resize.
            resizing_ = -1;
            ReleaseCapture();
        } else if (hit.area == GridHit::Area::Cell && hit.row == pressedRow_ && hit.column == pressedColumn_) {
            // A click needs press and release on the same cell; a release elsewhere fires nothing.
            std::array<VARIANT, 1> current{};
            current[0].vt = VT_BOOL;
            current[0].boolVal = wasCurrent_ ? VARIANT_TRUE : VARIANT_FALSE;
            FireCellEvent(kGridCellClick, current, true, hit.row, hit.column);
        }
        pressedRow_ = pressedColumn_ = -1;
        break;
    case WM_LBUTTONDBLCLK:
        // The release after a double click fires no second click, because the first release has
        // cleared the pressed cell and this message does not set it.
        if (hit.area == GridHit::Area::Cell) FireCellEvent(kGridActivate, {}, true, hit.row, hit.column);
        break;
    case WM_RBUTTONDOWN:
        if (hit.area == GridHit::Area::Cell) MoveTo(hit.row, hit.column);
        break;
    case WM_RBUTTONUP: {
        // 1 is a cell, 2 a heading or its border, 3 a row header. Elsewhere there is no menu.
        const int kind = hit.area == GridHit::Area::Cell ? 1
                         : hit.area == GridHit::Area::Header || hit.area == GridHit::Area::HeaderBorder ? 2
                         : hit.area == GridHit::Area::RowHeader ? 3
                                                                 : 0;
        if (kind == 0) break;
        // A cell's menu and its commands work on one cell, the cursor's: it
        // goes to the cell released on first (the press may have been on
        // another), and where it cannot, the menu is for where it stays.
        if (kind == 1) MoveTo(hit.row, hit.column);
        POINT screen{x, y};
        ClientToScreen(window_, &screen);
        std::array<VARIANT, 3> args{};
        args[0].vt = args[1].vt = args[2].vt = VT_I4;
        args[0].lVal = kind;
        args[1].lVal = screen.x;
        args[2].lVal = screen.y;
        if (kind == 1)
            FireCellEvent(kGridContextMenu, args, false, CurrentRow(), CurrentColumn());
        else
            FireCellEvent(kGridContextMenu, args, false, kind == 2 ? -1 : hit.row,
                          hit.column >= 0 ? hit.column : CurrentColumn());
        break;
    }
    default: break;
    }
}

void AdlGrid::OnScroll(int bar, WORD code, int track)
{
    const GridScrollBar& shown = bar == SB_VERT ? vbar_ : hbar_;
    // Starts from what the bar shows. The new position is not limited here: scrollTo gets it as it
    // is, and Scrolled() then sets the bars from where the layout stands.
    int pos = shown.pos();
    const int page = bar == SB_VERT ? layout_.pageRows() : 1;
    switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = track; break;
    case SB_TOP: pos = shown.min(); break;
    case SB_BOTTOM: pos = shown.lastPos(); break;
    default: return;
    }
    if (bar == SB_VERT) layout_.scrollTo(pos, layout_.firstColumn());
    else layout_.scrollTo(layout_.firstRow(), pos);
    Scrolled();
}

// Presses on the bars: an arrow or the track beside the thumb scrolls at
// once and again while held (the track only until the thumb reaches the
// mouse); the thumb follows a drag. False for what is not the bars'.
bool AdlGrid::BarMouse(UINT msg, POINT at)
{
    using Part = GridScrollBar::Part;
    if (msg == WM_MOUSEMOVE) {
        if (!pressedBar_) return false;
        // Kept for presses on the track too, where BarStep compares it with the thumb's place.
        barMouse_ = at;
        if (pressedPart_ == Part::Thumb)
            OnScroll(pressedBar_ == &vbar_ ? SB_VERT : SB_HORZ, SB_THUMBTRACK,
                     pressedBar_->posForThumb(pressedBar_->along(at) - thumbGrip_));
        return true;
    }
    if (msg == WM_LBUTTONUP) {
        if (!pressedBar_) return false;
        // Ends the press wherever the button is released, on the bar or off it.
        EndBarPress();
        return true;
    }
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click. It
    // must count as a press, or fast clicking on an arrow would lose steps.
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK) return false;
    GridScrollBar* bar = PtInRect(&vbar_.rect(), at) ? &vbar_ : PtInRect(&hbar_.rect(), at) ? &hbar_ : nullptr;
    if (!bar) {
        // The square between the two bars belongs to neither, but a press there is taken so that
        // it does not reach the list.
        const RECT corner{hbar_.rect().right, vbar_.rect().bottom, vbar_.rect().right, hbar_.rect().bottom};
        return PtInRect(&corner, at) != FALSE;
    }
    const Part part = bar->hitTest(at);
    // A press on a bar with nothing to scroll is used up without starting anything.
    if (part == Part::None || !bar->enabled()) return true;
    pressedBar_ = bar;
    pressedPart_ = part;
    barMouse_ = at;
    SetCapture(window_);
    if (part == Part::Thumb) {
        // The distance from the thumb's start to the mouse: a press at 46 on a thumb starting at
        // 40 gives 6, and a drag to 60 then puts the start at 54, so the thumb does not jump.
        thumbGrip_ = bar->along(at) - bar->thumbStart();
    } else {
        BarStep();
        SetTimer(window_, kBarRepeatTimer, kBarRepeatFirst, nullptr);
    }
    InvalidateRect(window_, &bar->rect(), FALSE);
    return true;
}

void AdlGrid::BarStep()
{
    using Part = GridScrollBar::Part;
    if (!pressedBar_) return;
    // A held track stops once the thumb has come to the mouse.
    if ((pressedPart_ == Part::PageBack || pressedPart_ == Part::PageForward) &&
        pressedBar_->hitTest(barMouse_) != pressedPart_)
        return;
    const WORD code = pressedPart_ == Part::LineBack      ? SB_LINEUP
                      : pressedPart_ == Part::LineForward ? SB_LINEDOWN
                      : pressedPart_ == Part::PageBack    ? SB_PAGEUP
                                                          : SB_PAGEDOWN;
    // This leads to Scrolled(), which moves the thumb; the test above sees its new place at the
    // next step.
    OnScroll(pressedBar_ == &vbar_ ? SB_VERT : SB_HORZ, code, 0);
}

void AdlGrid::EndBarPress()
{
    KillTimer(window_, kBarRepeatTimer);
    GridScrollBar* bar = pressedBar_;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with pressedBar_ still
    // set, that message would call this method again.
    pressedBar_ = nullptr;
    pressedPart_ = GridScrollBar::Part::None;
    if (GetCapture() == window_) ReleaseCapture();
    if (bar) InvalidateRect(window_, &bar->rect(), FALSE);
}

// Every pixel is drawn once, cells and lines side by side, so the window can
// be painted directly without flicker and without an off-screen copy.
void AdlGrid::Paint(HDC dc, const RECT& area)
{
    // The list's part of the client; the bars take the right and bottom edges.
    RECT whole{};
    GetClientRect(window_, &whole);
    const RECT client{0, 0, vbar_.rect().left, hbar_.rect().top};
    HGDIOBJ oldFont = SelectObject(dc, font_);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const GridMetrics& m = layout_.metrics();
    // Follows the lower edge of what has been drawn, starting under the header.
    int bottom = m.headerHeight;
    if (OpenBook()) {
        PaintHeader(dc, client.right);
        for (int row = layout_.firstRow(); row < layout_.visibleRowEnd(); ++row) {
            const int top = layout_.rowY(row);
            if (top + m.rowHeight > area.top && top < area.bottom)
                PaintRow(dc, row, client.right);
            // Moves on for rows outside the area as well, because the column lines and the empty
            // space below start from the last row's edge.
            bottom = top + m.rowHeight;
        }
        PaintColumnLines(dc, bottom);
        // After the rows and lines, since the frame lies on top of them.
        PaintCursor(dc);
    }
    // The rest of the list below the last row, or everything below the header's height if no book
    // is open.
    FillRect(dc, 0, bottom, client.right, client.bottom, window);
    SelectObject(dc, oldFont);
    vbar_.paint(dc, pressedBar_ == &vbar_ ? pressedPart_ : GridScrollBar::Part::None);
    hbar_.paint(dc, pressedBar_ == &hbar_ ? pressedPart_ : GridScrollBar::Part::None);
    FillRect(dc, client.right, client.bottom, whole.right, whole.bottom, GetSysColor(COLOR_BTNFACE));
}

int AdlGrid::FixedRight() const
{
    const int fixed = layout_.fixedCount();
    const auto& columns = layout_.columns();
    // Column positions count from the row header's right edge: with a row header 60 wide and a
    // last fixed column at 100, 80 wide, the result is 240.
    return layout_.metrics().rowHeaderWidth + (fixed > 0 ? columns[fixed - 1].left + columns[fixed - 1].width : 0);
}

// The visible part of a column (its right pixel is the line), or false.
bool AdlGrid::ColumnBox(int column, int top, int bottom, RECT& box) const
{
    int x = 0;
    if (!layout_.columnX(column, x)) return false;
    // For a column at 100, 80 wide, the box runs from 100 up to but not including 179, and pixel
    // 179 is the line.
    box = {x, top, x + layout_.columns()[column].width - 1, bottom};
    // A scrolled column must not draw over the fixed ones. If they cover it entirely, the box is
    // empty and the answer is false.
    if (column >= layout_.fixedCount()) box.left = std::max<int>(box.left, FixedRight());
    return box.left < box.right;
}

int AdlGrid::ColumnsRight() const
{
    int right = layout_.metrics().rowHeaderWidth;
    for (int c = 0; c < static_cast<int>(layout_.columns().size()); ++c) {
        RECT box;
        // Only the horizontal extent matters, so the box is one pixel high. The 1 added takes in
        // the column's line; without visible columns the row header's edge remains.
        if (ColumnBox(c, 0, 1, box)) right = std::max<int>(right, box.right + 1);
    }
    return right;
}

void AdlGrid::PaintHeader(HDC dc, int width)
{
    // Paint has checked that a book is open before it calls this.
    Book& book = *OpenBook();
    const GridMetrics& m = layout_.metrics();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const int textBottom = m.headerHeight - 1;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, face);
    FillRect(dc, 0, 0, m.rowHeaderWidth - 1, textBottom, face);
    FillRect(dc, m.rowHeaderWidth - 1, 0, m.rowHeaderWidth, textBottom, shadow);
    for (int c = 0; c < static_cast<int>(layout_.columns().size()); ++c) {
        RECT box;
        if (!ColumnBox(c, 0, textBottom, box)) continue;
        const int item = layout_.columns()[c].item;
        const ItemDef* def = book.items().find(item);
        std::u16string name = def ? def->name : std::u16string();
        if (book.view().borderItem == item) name += book.view().borderDescending ? u"▼" : u"▲";
        // DrawCell fills with the DC's background, so the colour is set for each heading.
        SetBkColor(dc, face);
        DrawCell(dc, box, name, TA_LEFT);
        FillRect(dc, box.right, 0, box.right + 1, textBottom, shadow);
    }
    const int right = ColumnsRight();
    // Starts where the last visible column ends, so the header reaches the right edge without
    // drawing over a heading.
    FillRect(dc, right, 0, width, textBottom, face);
    FillRect(dc, 0, textBottom, width, m.headerHeight, shadow);
}

void AdlGrid::PaintRow(HDC dc, int row, int width)
{
    Book& book = *OpenBook();
    const GridMetrics& m = layout_.metrics();
    const int top = layout_.rowY(row), bottom = top + m.rowHeight - 1;
    // The last row has no record behind it: it gets a label of its own, empty cells and no
    // selection.
    const bool nullLine = row + 1 >= layout_.rowCount();
    const int32_t rid = nullLine ? 0 : book.ridAt(row + 1);
    const bool selected = !nullLine && book.isSelected(rid) > 0;
    // For the null record both ids are 0, so its row is marked as current in the same way.
    const bool current = rid == book.currentRid();
    // Turns the row's texts grey when the item kItemRelation begins with "(故)". A missing record,
    // item definition or stored text leaves it false.
    bool deceased = false;
    if (!nullLine) {
        if (const Record* r = book.records().find(rid)) {
            if (const ItemDef* def = book.items().find(kItemRelation))
                if (const std::u16string* relation = StoredCellText(*def, *r))
                    deceased = StartsWith(*relation, u"(故)");
        }
    }
    // Row header: the display position, marked while the record is selected.
    SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_BTNTEXT));
    std::u16string label = nullLine ? u"新規" : DecimalText(row + 1);
    if (current) label = u"▶" + label;
    DrawCell(dc, RECT{0, top, m.rowHeaderWidth - 1, bottom}, label, TA_RIGHT);
    FillRect(dc, m.rowHeaderWidth - 1, top, m.rowHeaderWidth, bottom, GetSysColor(COLOR_BTNSHADOW));

    SetBkColor(dc, selected ? kSelectedRow : GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, deceased ? kDeceased : GetSysColor(COLOR_WINDOWTEXT));
    for (int c = 0; c < static_cast<int>(layout_.columns().size()); ++c) {
        RECT box;
        if (!ColumnBox(c, top, bottom, box)) continue;
        const int item = layout_.columns()[c].item;
        // Marks are centred and numbers stand on the right; an item without a definition stays on
        // the left.
        UINT align = TA_LEFT;
        const ItemDef* def = book.items().find(item);
        if (def) {
            if (def->kind == Kind::Mark || def->kind == Kind::MimaiMark) align = TA_CENTER;
            else if (def->kind == Kind::Number) align = TA_RIGHT;
        }
        const std::u16string text = nullLine ? std::u16string() : OneLine(ShownCellText(book, rid, item));
        // TA_CENTER is set for the two mark kinds alone, so no other column is asked for an icon.
        const MarkIcon icon = icons_ && def && align == TA_CENTER ? MarkIconOf(*def, text) : MarkIcon::None;
        if (icon == MarkIcon::None) {
            DrawCell(dc, box, text, align);
        } else {
            // The empty text fills the cell's background, in the selection colour if need be,
            // before the icon goes on it.
            DrawCell(dc, box, std::u16string(), align);
            DrawMarkIcon(dc, box, icon);
        }
    }
    const int right = ColumnsRight();
    FillRect(dc, right, top, width, bottom, GetSysColor(COLOR_WINDOW));
    // The line under the row takes the one pixel that bottom left free: darker below the row
    // header, light below the cells.
    FillRect(dc, 0, bottom, m.rowHeaderWidth, bottom + 1, GetSysColor(COLOR_BTNSHADOW));
    FillRect(dc, m.rowHeaderWidth, bottom, right, bottom + 1, kGridLine);
}

void AdlGrid::PaintColumnLines(HDC dc, int bottom)
{
    const int top = layout_.metrics().headerHeight;
    for (int c = 0; c < static_cast<int>(layout_.columns().size()); ++c) {
        RECT box;
        if (!ColumnBox(c, top, bottom, box)) continue;
        // The right edge of the last fixed column gets the darker line, to show where scrolling
        // begins.
        const bool fixedEdge = c + 1 == layout_.fixedCount();
        FillRect(dc, box.right, top, box.right + 1, bottom, fixedEdge ? GetSysColor(COLOR_BTNSHADOW) : kGridLine);
    }
}

void AdlGrid::PaintCursor(HDC dc)
{
    GridRect cell;
    // A cursor scrolled out of sight has no frame to draw.
    if (!layout_.cellRect(CurrentRow(), CurrentColumn(), cell)) return;
    const COLORREF frame = GetFocus() == window_ ? kCursorFrame : GetSysColor(COLOR_BTNSHADOW);
    // The frame is two pixels thick and lies inside the cell, so a repaint of the cell removes it.
    FillRect(dc, cell.left, cell.top, cell.right, cell.top + 2, frame);
    FillRect(dc, cell.left, cell.bottom - 2, cell.right, cell.bottom, frame);
    FillRect(dc, cell.left, cell.top, cell.left + 2, cell.bottom, frame);
    FillRect(dc, cell.right - 2, cell.top, cell.right, cell.bottom, frame);
}

}  // namespace qn::adl
