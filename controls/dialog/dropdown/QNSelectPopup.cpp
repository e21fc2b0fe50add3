/*
 * Shows a scrolling grid of cells in a popup window and reports to its owner whether a cell was
 * chosen. Indexes are turned into rows and columns by a few small methods, and layout, hit
 * testing, scrolling and painting all build on those, so the lead-item variant changes the grid by
 * redefining them. Open picks the top row and shows the window, whose position messages make Place
 * compute its rectangle. Mouse input moves the current cell, and Finish hides the window and then
 * tells the owner. The top row is kept between 0 and MaxTopRow, and layout values can change only
 * while the popup is closed.
 */
#include "controls/dialog/dropdown/QNSelectPopup.h"

#include <algorithm>

#include "controls/list/ListMessages.h"
#include "controls/list/PopupWindow.h"
#include "uilib/accessibility/AccessibilityEvents.h"

namespace {
const wchar_t kSelectPopupClass[] = L"QxSelectPopup";
}  // namespace

CQNSelectPopup::~CQNSelectPopup() {
    if (m_hwnd && ::IsWindow(m_hwnd))
        ::DestroyWindow(m_hwnd);
}

// ---- layout values ----

bool CQNSelectPopup::SetVisibleRows(int rows) {
    // Rows and columns must stay above zero, since the geometry divides by the columns and pages
    // by the rows.
    if (rows <= 0 || IsOpen())
        return false;
    if (rows != m_visibleRows) {
        m_visibleRows = rows;
        // Scrolling to the present row clamps it again: with 10 rows, 4 visible and row 6 on top,
        // a change to 8 visible rows brings the top to 2.
        ScrollTo(m_topRow);
    }
    return true;
}

bool CQNSelectPopup::SetColumns(int columns) {
    if (columns <= 0 || IsOpen())
        return false;
    if (columns != m_columns) {
        m_columns = columns;
        // More columns mean fewer rows, so the top row may have to move back.
        ScrollTo(m_topRow);
    }
    return true;
}

bool CQNSelectPopup::SetCellWidth(int width) {
    if (width <= 0 || IsOpen())
        return false;
    m_cellWidth = width;
    return true;
}

bool CQNSelectPopup::SetCellHeight(int height) {
    if (height <= 0 || IsOpen())
        return false;
    m_cellHeight = height;
    return true;
}

// ---- grid geometry ----

int CQNSelectPopup::LastRow() const {
    const int count = Count();
    // With 4 columns, 10 items give 2 and 8 items give 2 - 1 = 1. No items give -1, so LastRow() +
    // 1 is the number of rows in every case.
    return count / m_columns - (count % m_columns == 0 ? 1 : 0);
}

int CQNSelectPopup::RowOf(int index) const { return index / m_columns; }
int CQNSelectPopup::ColumnOf(int index) const { return index % m_columns; }
int CQNSelectPopup::FirstOfRow(int row) const { return row * m_columns; }

int CQNSelectPopup::ShownCells() const {
    const int first = FirstOfRow(m_topRow);
    // Counts from the first cell of the top row to the first cell below the view, cut at the item
    // count. With 10 items, 4 columns, top row 1 and 2 visible rows, that is min(10, 12) - 4 = 6.
    return std::max(0, std::min(Count(), FirstOfRow(m_topRow + m_visibleRows)) - first);
}

int CQNSelectPopup::MaxTopRow() const { return std::max(0, LastRow() + 1 - m_visibleRows); }

// Returns the index a key leads to, or -1 when there is nothing to move to; it changes no state
// itself. Without a starting cell, any direction gives the first cell of the top row.
int CQNSelectPopup::Navigate(int a, Direction direction) const {
    const int count = Count();
    if (count == 0)
        return -1;
    if (a < 0)
        return FirstOfRow(m_topRow);
    // A page is one row less than the view, so one row stays visible as a guide. With 3 rows of 4
    // cells it is 8.
    const int page = (m_visibleRows - 1) * m_columns;
    switch (direction) {
    case kUp: return a <= 0 || a - m_columns < 0 ? -1 : a - m_columns;
    case kDown:
        if (a + m_columns < count)
            return a + m_columns;
        // A short last row may have no cell straight below, so the last item is taken. With 10
        // items in 4 columns, Down from 7 goes to 9, while Down from 9 is already in the last row
        // and gives -1.
        return RowOf(a) < LastRow() ? count - 1 : -1;
    // From 0 this yields -1, which is the answer for no move, so it needs no test.
    case kLeft: return a - 1;
    case kRight: return a + 1 < count ? a + 1 : -1;
    case kPageUp: return a == 0 ? -1 : std::max(0, a - page);
    case kPageDown: return a >= count - 1 ? -1 : std::min(count - 1, a + page);
    }
    return -1;
}

RECT CQNSelectPopup::GetCellArea() const {
    const int count = Count();
    if (count == 0)
        return {};
    const int m = m_owner ? m_owner->SelectGridMargin() : 0;
    // With fewer items than columns the area shrinks to fit: 3 items in 4 columns of width 20 take
    // 60, not 80.
    const int width = std::min(AreaItems(), m_columns) * m_cellWidth;
    const int height = std::min(LastRow() + 1, m_visibleRows) * m_cellHeight;
    return {m, m, m + width, m + height};
}

// The rectangle is filled in for any valid index while the popup is open, even a row scrolled out
// of view; the result is true only when the whole cell lies in the visible area. CellRect and
// CellShown each use one of these two answers.
bool CQNSelectPopup::GetCellRect(int index, RECT& rect, RECT* areaOut) const {
    rect = {};
    RECT area = GetCellArea();
    if (areaOut)
        *areaOut = area;
    if (index < 0 || index >= Count() || !IsOpen())
        return false;
    const int x = area.left + ColumnOf(index) * m_cellWidth;
    // With a margin of 2, cells of 20 by 20, 4 columns and top row 1, index 9 lies in row 2,
    // column 1, so its corner is (22, 22).
    const int y = area.top + (RowOf(index) - m_topRow) * m_cellHeight;
    rect = {x, y, x + m_cellWidth, y + m_cellHeight};
    RECT inside{};
    return ::IntersectRect(&inside, &rect, &area) && ::EqualRect(&inside, &rect);
}

int CQNSelectPopup::HitTest(POINT client) const {
    if (!IsOpen())
        return -1;
    const int first = FirstOfRow(m_topRow), shown = ShownCells();
    // Only the cells in view are tried. The margin and the gap after a short last row match none
    // and give -1.
    for (int index = first; index < first + shown; ++index) {
        RECT rc{};
        GetCellRect(index, rc);
        if (::PtInRect(&rc, client))
            return index;
    }
    return -1;
}

// ---- current cell ----

void CQNSelectPopup::InvalidateCell(int index) const {
    RECT rc{};
    GetCellRect(index, rc);
    if (m_hwnd && !::IsRectEmpty(&rc))
        ::InvalidateRect(m_hwnd, &rc, FALSE);
}

void CQNSelectPopup::SetCurSel(int index) {
    if (index < -1 || index >= Count() || index == m_current)
        return;
    const int old = m_current;
    m_current = index;
    // The old and new cells are invalidated at their positions before scrolling; if BringIntoView
    // then scrolls, ScrollTo invalidates the whole area, so both cases repaint correctly.
    if (IsOpen()) {
        InvalidateCell(old);
        InvalidateCell(index);
        BringIntoView(index);
        ::UpdateWindow(m_hwnd);
    }
    if (m_hwnd) {
        // Sent whenever the window exists, even hidden. Child ids start at 1, so an index of -1
        // becomes 0, the window itself.
        CallNotifyWinEvent(EVENT_OBJECT_SELECTION, m_hwnd, OBJID_CLIENT, index + 1);
        CallNotifyWinEvent(EVENT_OBJECT_FOCUS, m_hwnd, OBJID_CLIENT, index + 1);
    }
}

void CQNSelectPopup::BringIntoView(int index) {
    if (index < 0)
        return;
    const int row = RowOf(index);
    if (row < m_topRow)
        ScrollTo(row);
    else if (row >= m_topRow + m_visibleRows)
        ScrollTo(row - m_visibleRows + 1);
}

void CQNSelectPopup::ScrollTo(int topRow) {
    topRow = std::clamp(topRow, 0, MaxTopRow());
    if (topRow == m_topRow)
        return;
    m_topRow = topRow;
    UpdateScrollBar();
    if (IsOpen()) {
        RECT area = GetCellArea();
        ::InvalidateRect(m_hwnd, &area, FALSE);
    }
}

void CQNSelectPopup::UpdateScrollBar() {
    if (!m_hwnd)
        return;
    const bool needed = LastRow() + 1 > m_visibleRows;
    ::ShowScrollBar(m_hwnd, SB_VERT, needed);
    if (!needed)
        return;
    // The bar's highest position is its maximum less the page plus one, which equals MaxTopRow: 10
    // rows with 4 visible give 9 - 4 + 1 = 6.
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, LastRow(),
                    static_cast<UINT>(m_visibleRows), m_topRow, 0};
    ::SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

// ---- opening, closing, placing ----

bool CQNSelectPopup::Create() {
    // Close only hides the window, so later openings use the same one again.
    if (m_hwnd)
        return true;
    CreatePopupWindow(kSelectPopupClass, CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS, true,
                      &PopupWindowProc<CQNSelectPopup>, this);
    return m_hwnd != nullptr;
}

bool CQNSelectPopup::Open() {
    if (Count() == 0)
        return false;
    if (IsOpen())
        return true;
    if (!Create())
        return false;
    m_topRow = std::clamp(RowOf(std::max(0, m_current)), 0, MaxTopRow());
    // The bar is set before sizing because Place adds its width when WS_VSCROLL is present. The
    // first SetWindowPos gives the hidden window a temporary size, and its WM_WINDOWPOSCHANGED
    // lets Place set the real one; the second shows it without activating it.
    UpdateScrollBar();
    ::SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 100, 100, SWP_NOACTIVATE | SWP_HIDEWINDOW);
    ::SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return true;
}

void CQNSelectPopup::StopAutoScroll() {
    m_autoScroll = false;
    if (m_hwnd)
        ::KillTimer(m_hwnd, kAutoScrollTimer);
}

void CQNSelectPopup::Close() {
    if (m_hwnd && ::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    StopAutoScroll();
    if (m_hwnd)
        ::ShowWindow(m_hwnd, SW_HIDE);
}

void CQNSelectPopup::Finish(bool accepted) {
    // The popup is hidden and its capture released before the owner is told, so the owner's hooks
    // run with the popup already closed.
    Close();
    if (m_owner)
        m_owner->OnSelectPopupClosed(accepted);
}

// Below the owner, or above it when it does not fit below and there is
// less room below than above.
void CQNSelectPopup::Place() {
    HWND owner = OwnerWindow();
    // The SetWindowPos below sends WM_WINDOWPOSCHANGED, which calls Place again; m_placing stops
    // that inner call.
    if (!m_hwnd || !owner || m_placing)
        return;
    RECT area = GetCellArea();
    const int margin = m_owner->SelectGridMargin();
    // The area already starts at the margin, so adding it once more leaves the same border on the
    // right and below. AdjustWindowRectEx does not count a scroll bar, so its width is added
    // separately.
    RECT want{0, 0, area.right + margin, area.bottom + margin};
    const LONG style = ::GetWindowLongW(m_hwnd, GWL_STYLE), exStyle = ::GetWindowLongW(m_hwnd, GWL_EXSTYLE);
    ::AdjustWindowRectEx(&want, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(exStyle));
    if (style & WS_VSCROLL)
        want.right += ::GetSystemMetrics(SM_CXVSCROLL);
    const int width = want.right - want.left, height = want.bottom - want.top;
    RECT control{}, screen = ScreenClipBox(), now{};
    ::GetWindowRect(owner, &control);
    ::GetWindowRect(m_hwnd, &now);
    int top = control.bottom;
    // For a control from 700 to 720 on a screen ending at 768, a popup 100 high would reach 820;
    // the 48 below are less than the 700 above, so it opens at 600.
    if (control.bottom + height > screen.bottom && screen.bottom - control.bottom < control.top)
        top = control.top - height;
    if (now.left == control.left && now.top == top && now.right - now.left == width && now.bottom - now.top == height)
        return;
    m_placing = true;
    ::SetWindowPos(m_hwnd, nullptr, control.left, top, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
    m_placing = false;
}

void CQNSelectPopup::ChooseCell(int index) {
    SetCurSel(index);
    Finish(true);
}

bool CQNSelectPopup::CellRect(int index, RECT& rc) const {
    GetCellRect(index, rc);
    return !::IsRectEmpty(&rc);
}

bool CQNSelectPopup::CellShown(int index) const {
    RECT rc{};
    return GetCellRect(index, rc);
}

// ---- painting and input ----

void CQNSelectPopup::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hwnd, &ps);
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    IQxSelectPopupOwner::PaintRecord record{dc, client, -1};
    m_owner->SelectPaintBegin(record);
    const int first = FirstOfRow(m_topRow), shown = ShownCells();
    for (int index = first; index < first + shown; ++index) {
        RECT rc{};
        GetCellRect(index, rc);
        if (!::RectVisible(dc, &rc))
            continue;
        // Each painted cell is taken out of the clip region, so the background call afterwards
        // fills only the margin and the gaps and never paints over a cell.
        m_owner->SelectPaintCell({dc, rc, index});
        ::ExcludeClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    }
    m_owner->SelectPaintBackground({dc, client, -1});
    m_owner->SelectPaintEnd(record);
    ::EndPaint(m_hwnd, &ps);
}

// Moves the current cell one row up or down when y lies above or below the client. Inside it, or
// at the first or last row, Navigate is not asked or gives -1 and nothing changes.
void CQNSelectPopup::StepOutside(int y) {
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    int next = -1;
    if (y < client.top)
        next = Navigate(m_current, kUp);
    else if (y >= client.bottom)
        next = Navigate(m_current, kDown);
    if (next >= 0)
        SetCurSel(next);
}

void CQNSelectPopup::TrackPoint(POINT point, bool buttonDown) {
    RECT client{}, area = GetCellArea();
    ::GetClientRect(m_hwnd, &client);
    // Once a drag has been inside the client, leaving the cells sideways pins x to the current
    // cell's column, so the drag still selects rows by its height.
    if (m_autoScroll && !::PtInRect(&area, point) && m_current >= 0) {
        RECT cell{};
        GetCellRect(m_current, cell);
        point.x = cell.left;
    }
    if (::PtInRect(&client, point)) {
        if (buttonDown)
            m_autoScroll = true;
        else
            ::KillTimer(m_hwnd, kAutoScrollTimer);
        int index = HitTest(point);
        if (index >= 0)
            SetCurSel(index);
    } else if (buttonDown) {
        StepOutside(point.y);
        m_autoScroll = true;
        ::SetTimer(m_hwnd, kAutoScrollTimer, 100, nullptr);
    }
}

LRESULT CQNSelectPopup::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_WINDOWPOSCHANGED:
        Place();
        return ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_MOUSEACTIVATE:
        // The focus stays with the owner, whose key handling moves the cell while the popup is
        // open.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (::GetCapture() != m_hwnd)
            ::SetCapture(m_hwnd);
        ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        TrackPoint(point, (wParam & MK_LBUTTON) != 0);
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer && m_autoScroll) {
            // A timer message carries no position, so the cursor is asked for.
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(m_hwnd, &cursor);
            StepOutside(cursor.y);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        RECT client{};
        ::GetClientRect(m_hwnd, &client);
        // While the popup holds the capture, presses on its scroll bar arrive as client presses
        // with x at or past the client's right edge. They are recognised by the bar's width and
        // passed on as non-client presses, which start the normal scrolling.
        const bool bar = (::GetWindowLongW(m_hwnd, GWL_STYLE) & WS_VSCROLL) && ::GetCapture() == m_hwnd &&
                         point.x >= client.right && point.x < client.right + ::GetSystemMetrics(SM_CXVSCROLL) &&
                         point.y >= client.top && point.y < client.bottom;
        if (bar) {
            // The press belongs to the scroll bar: hand it over as a non-client press.
            ::ReleaseCapture();
            POINT screen = point;
            ::ClientToScreen(m_hwnd, &screen);
            ::PostMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
        } else if (::PtInRect(&client, point)) {
            int index = HitTest(point);
            if (index >= 0)
                SetCurSel(index);
        } else {
            Finish(false);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        RECT client{};
        ::GetClientRect(m_hwnd, &client);
        // Releasing over a cell accepts the current one; releasing on the margin, in a gap or
        // outside closes the popup without a choice.
        Finish(::PtInRect(&client, point) && HitTest(point) >= 0);
        return 0;
    }
    case WM_CANCELMODE:
        ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
        Finish(false);
        return 0;
    case WM_VSCROLL: {
        if (LastRow() + 1 <= m_visibleRows)
            return 0;
        // At least one row, so that page scrolling still moves when only one row is visible. The
        // steps below may overshoot, as ScrollTo clamps the result.
        const int page = std::max(1, m_visibleRows - 1);
        int top = m_topRow;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: top = static_cast<short>(HIWORD(wParam)); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = MaxTopRow(); break;
        // Scrolling with the bar took the capture away; it is taken back so that presses outside
        // are noticed again.
        case SB_ENDSCROLL: ::SetCapture(m_hwnd); return 0;
        default: return 0;
        }
        ScrollTo(top);
        ::UpdateWindow(m_hwnd);
        return 0;
    }
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IQxPopupCells&>(*this), m_hwnd, wParam, lParam);
    case WM_NCDESTROY: {
        DisconnectAccessible(m_accessible);
        HWND hwnd = m_hwnd;
        // Cleared before the default handling, with the handle kept in a local, so the destructor
        // does not destroy the window twice and Create can make a new one.
        m_hwnd = nullptr;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    default:
        return ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
    }
}

// ---- the lead-item variant ----

int CQNLeadItemSelectPopup::RowOf(int index) const {
    if (!m_lead)
        return CQNSelectPopup::RowOf(index);
    // Item 0 has row 0 to itself and the others fill the grid from row 1. With 4 columns, items 1
    // to 4 give (1 + 3) / 4 = 1 up to 7 / 4 = 1, and item 5 gives 2.
    return index == 0 ? 0 : (index + Columns() - 1) / Columns();
}

int CQNLeadItemSelectPopup::ColumnOf(int index) const {
    if (!m_lead)
        return CQNSelectPopup::ColumnOf(index);
    return index == 0 ? 0 : (index + Columns() - 1) % Columns();
}

int CQNLeadItemSelectPopup::FirstOfRow(int row) const {
    if (!m_lead)
        return CQNSelectPopup::FirstOfRow(row);
    // The inverse of RowOf for the first cell: with 4 columns, row 1 starts at 1 and row 2 at 5.
    return row == 0 ? 0 : (row - 1) * Columns() + 1;
}

int CQNLeadItemSelectPopup::LastRow() const {
    if (!m_lead)
        return CQNSelectPopup::LastRow();
    return Count() <= 1 ? Count() - 1 : RowOf(Count() - 1);
}

int CQNLeadItemSelectPopup::AreaItems() const {
    // The lead item shares no row with the others, so it does not count towards the width.
    return m_lead && Count() > 1 ? Count() - 1 : Count();
}

int CQNLeadItemSelectPopup::Navigate(int a, Direction direction) const {
    if (!m_lead || a < 0 || Count() == 0)
        return CQNSelectPopup::Navigate(a, direction);
    const int count = Count(), columns = Columns();
    switch (direction) {
    case kUp:
        if (a == 0)
            return -1;
        // The row under the lead item goes to 0 from any column; further down, the step is a full
        // row, as from 5 to 1 with 4 columns.
        return RowOf(a) == 1 ? 0 : a - columns;
    case kDown:
        if (a == 0)
            return count > 1 ? 1 : -1;
        return CQNSelectPopup::Navigate(a, direction);
    case kPageUp:
        if (a == 0)
            return -1;
        return std::max(0, a - (VisibleRows() - 1) * columns);
    case kPageDown:
        // From the lead item a page leads to the end of the last visible row: 3 rows of 4 give 12
        // - 4 = 8, the last cell of row 2, or the last item if there are fewer.
        if (a == 0)
            return count > 1 ? std::min(count - 1, VisibleRows() * columns - columns) : -1;
        return CQNSelectPopup::Navigate(a, direction);
    default:
        return CQNSelectPopup::Navigate(a, direction);
    }
}
