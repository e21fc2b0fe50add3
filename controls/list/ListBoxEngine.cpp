/*
 * Runs a text list box with optional check boxes, columns and multiple selection. Rows live in
 * m_items, m_layout maps positions to cells and m_bars holds the scroll bars. In mode 2 rows carry
 * their own selected flag, with m_anchor and m_end bounding the current range; in the other modes
 * the selection is the focus row together with kFocusSelected. Keys, clicks and timers find a
 * target row, then change selection and focus through shared helpers that tell the owner and
 * invalidate cells for Paint. A bar that appears or vanishes changes the grid, so the bar updates
 * call Relayout.
 */
#include "controls/list/ListBoxEngine.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "controls/list/core/ListGrid.h"
#include "controls/list/core/ListSearch.h"

namespace {
// On Windows wchar_t is 16 bits wide like char16_t, so the text can be passed on without
// conversion.
const wchar_t* W(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
// GetKeyState sets the high bit of its short result while the key is down, which makes the value
// negative.
bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }
}  // namespace

CQxListBoxEngine::CQxListBoxEngine(IQxListBoxOwner& owner) : m_owner(owner) {}

CQxListBoxItem* CQxListBoxEngine::ByIndex(int index) const {
    // Unsorted rows stand at the position equal to their index. In a sorted list the row has to be
    // searched for, and null means that no row has the index.
    if (SortOrder() == 0)
        return At(index);
    for (int i = 0; i < Count(); ++i)
        if (At(i)->m_index == index)
            return At(i);
    return nullptr;
}

void CQxListBoxEngine::UpdateFont() {
    // A height of zero or less means nothing usable was measured, so the former height stays.
    if (int height = FontTextHeight(Hwnd(), m_owner.OwnerFont()); height > 0)
        m_textHeight = height;
}

// Derived from the text height: 16 gives a column 14 pixels wide. Mode 0 has no check boxes, hence
// 0.
int CQxListBoxEngine::CheckBoxWidth() const { return Mode() ? std::max(0, m_textHeight - 2) : 0; }

int CQxListBoxEngine::ColumnX(int column) const {
    if (column < 0 || column >= static_cast<int>(m_stops.size()))
        return 0;
    // Stops are kept in dialog units and converted at each use; the check box column pushes all of
    // them to the right.
    return CheckBoxWidth() + m_owner.DialogXToPixels(m_stops[static_cast<size_t>(column)]);
}

// ---------------------------------------------------------------------------
// Rows

int CQxListBoxEngine::Insert(int position, std::u16string_view text) {
    auto owned = std::make_unique<CQxListBoxItem>(text);
    int sort = SortOrder();
    int count = Count();
    // The index is the row's place in unsorted order, while place is where it is shown. Adding
    // with -1 to a sorted list of 3 rows gives index 3, but the row may be shown at place 0, and
    // place is what is returned.
    int index = position < 0 ? count : position;
    int place = sort ? SortedInsertPosition(m_items, text, sort) : index;
    auto* item = static_cast<CQxListBoxItem*>(m_items.Insert(place, index, std::move(owned)));
    if (!item)
        return -1;
    m_owner.OnAccessibleEvent(EVENT_OBJECT_CREATE, place);
    bool first = !m_focus;
    // The first row becomes the focus row without OnFocusChanged; m_implicitFocus records that
    // nobody chose it.
    if (first) {
        m_focus = item;
        m_implicitFocus = true;
    }
    if (m_layout.Top() < 0 || first)
        m_layout.SetTopItem(0, Count());
    bool barsChanged = false;
    if ((m_flags & kAutoExtent)) {
        int width = ItemWidth(*item);
        // A new row can only widen the extent, so measuring this one row is enough.
        if (width > m_extent) {
            m_extent = width;
            UpdateHorizontalBar();
        }
    }
    bool wasShown = m_bars.VerticalShown();
    UpdateVerticalBar();
    barsChanged = wasShown != m_bars.VerticalShown();
    // Rows past the end of the page need no repaint. A row inserted above the top does, because it
    // shifts the rows on the page.
    if (barsChanged || m_layout.VisibleOffset(place, Count()) >= 0 || place < m_layout.Top())
        InvalidateItems();
    return place;
}

int CQxListBoxEngine::Add(std::u16string_view text) { return Insert(-1, text); }

int CQxListBoxEngine::Delete(int position) {
    CQxListBoxItem* item = At(position);
    if (!item)
        return -1;
    // Deleting the last remaining row goes through Reset, which also clears the extent, the extra
    // columns and the reported top.
    if (Count() == 1) {
        Reset();
        return 0;
    }
    if (m_focus == item) {
        // The focus passes to the following row, or to the one before when the last row is
        // deleted. The anchor and range end are cleared so that no pointer to the removed row
        // remains.
        m_focus = At(position + 1 < Count() ? position + 1 : position - 1);
        m_implicitFocus = false;
    }
    if (m_anchor == item)
        m_anchor = nullptr;
    if (m_end == item)
        m_end = nullptr;
    // Measured while the row still exists. All rows need measuring again only if this one was as
    // wide as the extent.
    bool widest = (m_flags & kAutoExtent) && ItemWidth(*item) >= m_extent;
    int top = Top();
    m_items.Remove(item);
    m_layout.ClearTop();
    // The old top is limited to the new last row: with 10 rows and top 9, deleting one leaves 9
    // rows and asks for top 8.
    m_layout.SetTopItem(std::min(top, Count() - 1), Count());
    if (widest)
        RecomputeExtent();
    UpdateScrollBars();
    InvalidateItems();
    return Count();
}

void CQxListBoxEngine::Reset() {
    m_hOffset = 0;
    m_extent = 0;
    m_flags &= ~kFocusSelected;
    // Column 0 stays; the extra column stops are dropped together with the rows.
    m_stops.resize(1);
    m_items.RemoveAll();
    m_focus = m_anchor = m_end = nullptr;
    m_implicitFocus = false;
    m_layout.ClearTop();
    m_bars.ShowVertical(false);
    Relayout(false);
    UpdateHorizontalBar();
    if (m_notifyTop && m_lastReportedTop != 0) {
        m_lastReportedTop = 0;
        m_owner.OnTopChanged(0);
    }
    // Forgets the last reported top, so that the next index ReportTop finds counts as a change.
    m_lastReportedTop = -2;
    InvalidateItems();
}

void CQxListBoxEngine::SetText(int position, int column, std::u16string_view text) {
    CQxListBoxItem* item = At(position);
    if (!item || column < 0)
        return;
    // Asks before the change whether this row sets the extent. If a row 120 wide set it and
    // shrinks to 80, all rows are measured again; a row growing from 60 to 80 under an extent of
    // 120 costs nothing more.
    bool widest = (m_flags & kAutoExtent) && ItemWidth(*item) >= m_extent;
    item->SetText(column, text);
    if (m_flags & kAutoExtent) {
        int width = ItemWidth(*item);
        if (width > m_extent)
            m_extent = width;
        else if (widest)
            RecomputeExtent();
        UpdateHorizontalBar();
    }
    InvalidateItem(item);
}

void CQxListBoxEngine::SetSortOrder(int order) {
    order = std::clamp(order, 0, 2);
    int current = SortOrder();
    if (order == current)
        return;
    // Going back to unsorted restores the order of the indexes, and going between the two sorted
    // orders just reverses the rows. Focus, anchor and range end are kept as items, not positions,
    // so they need no adjustment.
    if (order == 0)
        m_items.Reorder([](const CqxListItem& a, const CqxListItem& b) { return a.m_index < b.m_index; });
    else if (current == 0)
        m_items.Reorder([order](const CqxListItem& a, const CqxListItem& b) { return ListBoxLess(a, b, order); });
    else
        m_items.Reverse();
    m_flags = (m_flags & ~kSortMask) | static_cast<DWORD>(order);
    m_layout.ClearTop();
    SetTop(0, true);
}

void CQxListBoxEngine::SetChecked(CQxListBoxItem* item, bool state, bool events) {
    if (!item || item->IsChecked() == state)
        return;
    // The owner hears once before the flag changes and once after. Both calls carry the index
    // counted from 1, and the second also carries the position. Setting the present state again
    // does nothing.
    int position = PositionOf(item);
    if (events)
        m_owner.OnCheckChanging(item->m_index + 1, state);
    item->SetFlag(CqxListItem::kChecked, state);
    InvalidateItem(item);
    if (events)
        m_owner.OnCheckChanged(item->m_index + 1, position);
}

void CQxListBoxEngine::SetEnabled(CQxListBoxItem* item, bool enabled) {
    if (!item || item->IsEnabled() == enabled)
        return;
    item->SetFlag(CqxListItem::kEnabled, enabled);
    m_owner.OnAccessibleEvent(EVENT_OBJECT_STATECHANGE, PositionOf(item));
    InvalidateItem(item);
    bool focusSelected = (m_flags & kFocusSelected) != 0;
    if (!enabled && item == m_focus) {
        // The nearest enabled row takes the focus; the one before on ties.
        int position = PositionOf(item), count = Count();
        CQxListBoxItem* next = nullptr;
        // The search wraps round the ends: with 5 rows and row 0 disabled, row 4 is tried before
        // row 1. A single row has nowhere to go, so next stays null.
        for (int d = 1; d < count && !next; ++d) {
            CQxListBoxItem* before = At((position - d + count) % count);
            CQxListBoxItem* after = At((position + d) % count);
            if (before->IsEnabled())
                next = before;
            else if (after->IsEnabled())
                next = after;
        }
        if (next) {
            SetFocusItem(next, true);
            if (Mode() != 2)
                SelectFocus(true);
        } else if (Mode() != 2) {
            // No enabled row is left, so the focus stays on the disabled row but is no longer
            // selected.
            SelectFocus(false);
        }
    } else if (enabled && m_focus && !m_focus->IsEnabled() && !focusSelected && Mode() != 2) {
        // An earlier disable left the focus on a disabled, unselected row; the first row enabled
        // again takes both focus and selection.
        SetFocusItem(item, true);
        SelectFocus(true);
    }
}

// ---------------------------------------------------------------------------
// Columns

bool CQxListBoxEngine::AddColumn(int x) {
    // Negative and duplicate stops are refused. Stops are stored in the order they were added, not
    // by x, and PaintItem copes with that.
    if (x < 0 || std::find(m_stops.begin(), m_stops.end(), x) != m_stops.end())
        return false;
    m_stops.push_back(x);
    RecomputeExtent();
    UpdateHorizontalBar();
    InvalidateItems();
    return true;
}

bool CQxListBoxEngine::SetColumnStop(int column, int x) {
    if (column < 0 || std::find(m_stops.begin(), m_stops.end(), x) != m_stops.end())
        return false;
    // The column just past the end is added and anything beyond is refused: with 2 stops, column 2
    // appends and column 3 fails. A stop already in use is refused too, even if it is the column's
    // own.
    if (column == static_cast<int>(m_stops.size()))
        return AddColumn(x);
    if (column > static_cast<int>(m_stops.size()))
        return false;
    m_stops[static_cast<size_t>(column)] = x;
    RecomputeExtent();
    UpdateHorizontalBar();
    InvalidateItems();
    return true;
}

void CQxListBoxEngine::RemoveColumns() {
    m_stops.resize(1);
    for (int i = 0; i < Count(); ++i)
        At(i)->ClearExtraColumns();
    RecomputeExtent();
    UpdateHorizontalBar();
    InvalidateItems();
}

int CQxListBoxEngine::ItemWidth(const CQxListBoxItem& item) const {
    // Measures only the last column that has both a text and a stop: 3 texts with 2 stops use
    // column 1. The width is where that column starts plus its text.
    int last = std::min(item.TextCount(), static_cast<int>(m_stops.size())) - 1;
    if (last < 0)
        return 0;
    HWND hwnd = Hwnd();
    HDC dc = ::GetDC(hwnd);
    // A DC from GetDC starts with its default font, so the list's font has to be selected or the
    // measured width would not match the painted text.
    HGDIOBJ old = ::SelectObject(dc, m_owner.OwnerFont() ? m_owner.OwnerFont() : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    const std::u16string& text = *item.Text(last);
    ::GetTextExtentPoint32W(dc, W(text), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return ColumnX(last) + size.cx;
}

void CQxListBoxEngine::RecomputeExtent() {
    // Without kAutoExtent no width is tracked and the extent is 0.
    if (!(m_flags & kAutoExtent)) {
        m_extent = 0;
        return;
    }
    int extent = 0;
    for (int i = 0; i < Count(); ++i)
        extent = std::max(extent, ItemWidth(*At(i)));
    m_extent = extent;
}

// ---------------------------------------------------------------------------
// Flags and grid

void CQxListBoxEngine::SetFlag(DWORD flag, bool on) {
    DWORD before = m_flags;
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    if (before == m_flags)
        return;
    // Only the flags for the extent and the two bars have work to do here; others are just stored.
    // Turning the extent off also takes back the sideways scroll, which depends on it.
    if (flag == kAutoExtent) {
        RecomputeExtent();
        if (!on)
            m_hOffset = 0;
        UpdateHorizontalBar();
        InvalidateItems();
    } else if (flag == kHScroll) {
        UpdateHorizontalBar();
        UpdateVerticalBar();
        InvalidateItems();
    } else if (flag == kVScroll) {
        UpdateVerticalBar();
        if (m_flags & kHScroll)
            UpdateHorizontalBar();
        InvalidateItems();
    }
}

void CQxListBoxEngine::SetMode(int mode) {
    mode = std::clamp(mode, 0, 3);
    int old = Mode();
    if (mode == old)
        return;
    // The selected flags are cleared directly, not through SelectItem, so no selection events are
    // raised.
    for (int i = 0; i < Count(); ++i)
        At(i)->SetFlag(CqxListItem::kSelected, false);
    m_anchor = m_end = nullptr;
    // The mode sits two bits up in m_flags, above the sort order; mode 3 is stored as 12.
    m_flags = (m_flags & ~kModeMask) | (static_cast<DWORD>(mode) << 2);
    // The check box column appears or goes only when the mode changes to or from 0. The extent is
    // then shifted rather than measured again: with a text height of 16 it changes by 14 + 2 = 16
    // pixels.
    if ((old == 0) != (mode == 0)) {
        m_hOffset = 0;
        if (m_flags & kAutoExtent) {
            int shift = std::max(0, m_textHeight - 2) + 2;
            m_extent = std::max(0, m_extent + (mode ? shift : -shift));
        }
        UpdateHorizontalBar();
        InvalidateItems();
    } else if (m_focus) {
        InvalidateItem(m_focus);
    }
}

void CQxListBoxEngine::SetGridShape(int rows, int columns, bool priorityLines) {
    m_wantedRows = std::max(1, rows);
    m_wantedColumns = std::max(1, columns);
    m_priorityLines = priorityLines;
    // Before the window exists the wanted shape is only stored; Resize applies it later.
    if (Hwnd()) {
        Relayout(true);
        UpdateScrollBars();
        InvalidateItems();
    }
}

void CQxListBoxEngine::SetEmptyMessage(std::u16string text) {
    if (text == m_emptyMessage)
        return;
    m_emptyMessage = std::move(text);
    // The message shows only in an empty list, so otherwise there is nothing to repaint.
    if (Count() == 0)
        InvalidateItems();
}

void CQxListBoxEngine::SetHorizontalOffset(int offset) {
    if (!(m_flags & kAutoExtent) || offset > 0)
        return;
    int width = m_layout.ItemsRect().right - m_layout.ItemsRect().left;
    // Offsets are zero or negative, and one that goes too far is refused, not limited. With an
    // extent of 300 and a width of 200, -102 is the furthest accepted, since 200 + 102 = 302.
    if (width - offset > m_extent + 2)
        return;
    m_hOffset = offset;
    UpdateHorizontalBar();
    InvalidateItems();
}

// ---------------------------------------------------------------------------
// Layout and scroll bars

RECT CQxListBoxEngine::ClientRect() const {
    RECT rc = {};
    if (Hwnd())
        ::GetClientRect(Hwnd(), &rc);
    return rc;
}

void CQxListBoxEngine::Relayout(bool keepTop) {
    // The top is read before SetGrid and put back afterwards when keepTop is set. Callers that
    // pass false set the top themselves or leave it to Paint.
    int top = m_layout.Top();
    m_bars.SetOwner(Hwnd());
    RECT client = ClientRect();
    RECT items = m_bars.ItemsRect(client);
    m_layout.SetGrid(items, ListBoxGrid(items.right - items.left, items.bottom - items.top, m_textHeight,
                                        m_wantedRows, m_wantedColumns, m_priorityLines));
    if (keepTop && top >= 0)
        m_layout.SetTopItem(top, Count());
    m_bars.Place(client);
}

void CQxListBoxEngine::Resize() {
    if (!Hwnd())
        return;
    Relayout(false);
    UpdateVerticalBar();
    if (m_flags & kHScroll)
        UpdateHorizontalBar();
    m_bars.Place(ClientRect());
    // A new size starts again at the left edge and the first row.
    m_hOffset = 0;
    if (Count() > 0)
        SetTop(0, false);
}

void CQxListBoxEngine::UpdateVerticalBar() {
    if (!Hwnd())
        return;
    int rowHeight = m_layout.RowHeight();
    int itemsHeight = m_layout.ItemsRect().bottom - m_layout.ItemsRect().top;
    // The bar needs more rows than cells and room for at least two lines. A changed bar means a
    // new grid, so Relayout runs before the range is set from the new cells and columns.
    bool show = (m_flags & kVScroll) && m_layout.HasCells() && Count() > m_layout.Cells() &&
                itemsHeight >= 2 * rowHeight;
    if (m_bars.ShowVertical(show))
        Relayout(true);
    if (m_bars.VerticalShown())
        m_bars.SetVertical(ScrollRangeMax(Count(), m_layout.Columns()), m_layout.Cells(), Top(),
                           m_owner.OwnerEnabled());
}

void CQxListBoxEngine::UpdateHorizontalBar() {
    if (!Hwnd())
        return;
    RECT client = ClientRect();
    int itemsWidth = m_layout.ItemsRect().right - m_layout.ItemsRect().left;
    // Room for one line is required, plus the height of the bar if it is already there. Without
    // kAutoExtent the bar is shown whatever the extent is.
    int need = m_layout.RowHeight() + (m_bars.HorizontalShown() ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool show = (m_flags & kHScroll) && m_layout.HasCells() && client.bottom - client.top >= need &&
                (!(m_flags & kAutoExtent) || m_extent > itemsWidth);
    if (m_bars.ShowHorizontal(show)) {
        int cells = m_layout.Cells();
        // The bar takes height from the items or gives it back. If that changes the number of
        // cells, the need for a vertical bar has to be worked out again.
        Relayout(true);
        if ((m_flags & kVScroll) && cells != m_layout.Cells())
            UpdateVerticalBar();
    }
    // Read again, because the relayout may have changed the width.
    itemsWidth = m_layout.ItemsRect().right - m_layout.ItemsRect().left;
    if (!m_bars.HorizontalShown()) {
        if ((m_flags & kAutoExtent) && m_extent <= itemsWidth)
            m_hOffset = 0;
        return;
    }
    bool enabled = itemsWidth < m_extent && m_owner.OwnerEnabled();
    if (itemsWidth < m_extent) {
        int range = m_extent + 2;
        // The bar counts upwards while the offset goes down, so an offset of -40 is position 40. A
        // position outside the range is passed as 0.
        int position = -m_hOffset;
        m_bars.SetHorizontal(range, itemsWidth + 1, position < 0 || position > range ? 0 : position, enabled);
    } else {
        m_bars.SetHorizontal(0, 0, 0, false);
    }
}

void CQxListBoxEngine::UpdateScrollBars() {
    UpdateVerticalBar();
    if (m_flags & kHScroll)
        UpdateHorizontalBar();
}

void CQxListBoxEngine::EnableBars(bool enabled) {
    if (m_bars.VerticalShown())
        ::EnableScrollBar(m_bars.Vertical(), SB_CTL, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    UpdateHorizontalBar();
    InvalidateItems();
}

void CQxListBoxEngine::InvalidateItems() {
    // No background erase is asked for, because Paint fills the whole surface itself and copies it
    // over in one go.
    if (Hwnd())
        ::InvalidateRect(Hwnd(), &m_layout.ItemsRect(), FALSE);
}

void CQxListBoxEngine::InvalidateItem(const CqxListItem* item) {
    int cell = m_layout.CellOf(PositionOf(item), Count());
    // An item that is not on the page has no cell and needs no repaint.
    if (cell < 0 || !Hwnd())
        return;
    RECT rc = m_layout.CellRect(cell);
    ::InvalidateRect(Hwnd(), &rc, FALSE);
}

void CQxListBoxEngine::ReportTop() {
    if (!m_notifyTop)
        return;
    CqxListItem* top = m_layout.Top() >= 0 ? At(m_layout.Top()) : nullptr;
    int index = IndexOf1(top);
    // The owner hears only about a change, so scrolling that leaves the same row on top stays
    // silent.
    if (index != m_lastReportedTop) {
        m_lastReportedTop = index;
        m_owner.OnTopChanged(index);
    }
}

void CQxListBoxEngine::SetTop(int position, bool repaint) {
    // Scrolling goes through here so that bar position, owner and repaint follow the top together,
    // and only if SetTopItem reports a change.
    if (m_layout.SetTopItem(position, Count())) {
        m_bars.SetVerticalPosition(Top());
        ReportTop();
        if (repaint)
            InvalidateItems();
    }
}

void CQxListBoxEngine::VScroll(int code, int thumb) {
    if (!m_layout.HasCells() || Count() == 0)
        return;
    SetTop(ScrolledTop(code, thumb, Top(), Count(), m_layout.Rows(), m_layout.Columns()), true);
}

void CQxListBoxEngine::HScroll(int code, int thumb) {
    int width = m_layout.ItemsRect().right - m_layout.ItemsRect().left;
    // A line step is a fifth of the width and a page the rest: 200 pixels give 40 and 160. With an
    // extent of 300, line steps to the right give -40, -80 and then stop at -102, while a page
    // step stops at -100. If the text fits, the limits are 0 and nothing moves.
    int line = width / 5, page = width - width / 5;
    int offset = m_hOffset;
    int lineLimit = std::min(0, width - (m_extent + 2));
    int pageLimit = std::min(0, width - m_extent);
    switch (code) {
    case SB_LINELEFT: offset = std::min(0, offset + line); break;
    case SB_PAGELEFT: offset = std::min(0, offset + page); break;
    case SB_LINERIGHT: offset = std::max(lineLimit, offset - line); break;
    case SB_PAGERIGHT: offset = std::max(pageLimit, offset - page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = -thumb; break;
    default: return;
    }
    if (offset == m_hOffset)
        return;
    m_hOffset = offset;
    UpdateHorizontalBar();
    InvalidateItems();
}

void CQxListBoxEngine::Wheel(short delta) {
    if (!m_layout.HasCells() || Count() == 0)
        return;
    int rows = WheelRows(delta, m_layout.Rows());
    // Scrolls by whole lines of the grid, so the top stays in its column, and never above row 0.
    SetTop(std::max(0, Top() - rows * m_layout.Columns()), true);
}

void CQxListBoxEngine::EnsureVisible(CQxListBoxItem* item) {
    int position = PositionOf(item);
    if (position < 0 || !m_layout.HasCells())
        return;
    SetTop(TopShowing(position, Top(), Count(), m_layout.Columns(), m_layout.Cells()), true);
}

bool CQxListBoxEngine::ItemRect(int position, RECT& rc) const {
    rc = {};
    if (!m_layout.HasCells())
        return false;
    int columns = m_layout.Columns();
    // The rectangle is worked out even for a row off the page; the return value says whether it
    // can be seen. With 2 columns and top 4, position 7 is one line down in column 1, and position
    // 1 lies two lines above the items.
    int rowsBelow = position / columns - Top() / columns;
    const RECT& items = m_layout.ItemsRect();
    rc.left = items.left + (position % columns) * m_layout.ColumnWidth();
    rc.top = items.top + rowsBelow * m_layout.RowHeight();
    int width = m_layout.ColumnWidth();
    if ((m_flags & kAutoExtent) && m_extent + 2 > width)
        width = m_extent + 2;
    rc.right = rc.left + width;
    rc.bottom = rc.top + m_layout.RowHeight();
    return m_layout.VisibleOffset(position, Count()) >= 0;
}

int CQxListBoxEngine::HitTest(POINT point) const {
    return m_layout.PositionInCell(m_layout.CellAt(point), Count());
}

LRESULT CQxListBoxEngine::ItemFromPoint(POINT point) const {
    // The high word 1 means that no row lies under the point. 0x10000 is therefore row 0 with that
    // mark, the same form MAKELRESULT gives below.
    if (Count() == 0 || !m_layout.HasCells())
        return 0x10000;
    int hit = HitTest(point);
    if (hit >= 0)
        return hit;
    long long best = LLONG_MAX;
    int nearest = 0;
    for (int cell = 0; cell < m_layout.Cells(); ++cell) {
        int position = m_layout.PositionInCell(cell, Count());
        // Cells are filled in order, so the first empty one ends the search.
        if (position < 0)
            break;
        RECT rc = m_layout.CellRect(cell);
        // The right and bottom edges are outside the cell, so a point exactly on rc.right is 1
        // pixel away. Distances are compared squared: 3 across and 4 down count as 25. On a tie
        // the earlier cell wins.
        long long dx = point.x < rc.left ? rc.left - point.x : point.x >= rc.right ? point.x - rc.right + 1 : 0;
        long long dy = point.y < rc.top ? rc.top - point.y : point.y >= rc.bottom ? point.y - rc.bottom + 1 : 0;
        long long distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = position;
        }
    }
    return MAKELRESULT(nearest, 1);
}

// ---------------------------------------------------------------------------
// Painting

void CQxListBoxEngine::Paint(HDC target, const RECT& update) {
    RECT client = ClientRect();
    int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    // A list that has rows but no top yet gets one now; no repaint is asked for, since painting is
    // already under way.
    if (Count() > 0 && m_layout.Top() < 0)
        SetTop(0, false);
    // Everything is drawn into a bitmap first, which avoids flicker. Cells outside the update
    // rectangle are left blank there, and that does not show because only the update rectangle is
    // copied.
    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP surface = ::CreateCompatibleBitmap(target, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(dc, surface);
    HGDIOBJ oldFont = ::SelectObject(dc, m_owner.OwnerFont() ? m_owner.OwnerFont() : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));

    bool focused = ::GetFocus() == Hwnd();
    for (int cell = 0; cell < m_layout.Cells(); ++cell) {
        RECT rc = m_layout.CellRect(cell), meet;
        if (!::IntersectRect(&meet, &rc, &update))
            continue;
        int position = m_layout.PositionInCell(cell, Count());
        if (position >= 0)
            PaintItem(dc, rc, *At(position));
    }
    int focusCell = m_layout.CellOf(PositionOf(m_focus), Count());
    if (focused && focusCell >= 0) {
        RECT rc = m_layout.CellRect(focusCell);
        // The focus frame starts where PaintItem's highlight starts: with a check column of 14 and
        // no scrolling, 15 pixels in. Scrolled to the left, it is held at the cell's own edge.
        rc.left += CheckBoxWidth() + (Mode() ? 1 : 0) + m_hOffset;
        rc.left = std::max(rc.left, m_layout.CellRect(focusCell).left);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::DrawFocusRect(dc, &rc);
    }
    if (Count() == 0 && !m_emptyMessage.empty() && m_layout.HasCells()) {
        RECT rc = m_layout.CellRect(0);
        // The message may run across all columns, not just the first cell.
        rc.right = m_layout.ItemsRect().right;
        ::SetTextColor(dc, ::GetSysColor(m_owner.OwnerEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        ::DrawTextW(dc, W(m_emptyMessage), static_cast<int>(m_emptyMessage.size()), &rc,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        if (focused)
            ::DrawFocusRect(dc, &rc);
    }
    m_bars.PaintCorner(dc, client);
    ::BitBlt(target, update.left, update.top, update.right - update.left, update.bottom - update.top, dc, update.left,
             update.top, SRCCOPY);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(surface);
    ::DeleteDC(dc);
}

RECT CQxListBoxEngine::CheckBoxRect(const RECT& cell) const {
    int width = CheckBoxWidth();
    // The box is 2 pixels smaller than its column and centred in height: a column of 14 gives a
    // side of 12, which in a cell 20 high starts 4 pixels down.
    int side = std::max(0, width - 2);
    RECT box;
    box.left = cell.left + m_hOffset + 1;
    box.top = cell.top + (cell.bottom - cell.top - side) / 2;
    box.right = box.left + side;
    box.bottom = box.top + side;
    return box;
}

void CQxListBoxEngine::PaintCheckBox(HDC dc, const RECT& box, bool checked, bool disabled) {
    RECT rc = box;
    UINT state = DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (disabled ? DFCS_INACTIVE : 0);
    ::DrawFrameControl(dc, &rc, DFC_BUTTON, state);
}

void CQxListBoxEngine::PaintItem(HDC dc, const RECT& cell, const CQxListBoxItem& item) {
    bool disabled = !m_owner.OwnerEnabled() || !item.IsEnabled();
    int mode = Mode();
    // A disabled row or list is never highlighted. In mode 2 the row's own flag counts; in the
    // other modes it is the focus row, and only while kFocusSelected is set.
    bool highlighted = !disabled && ((mode != 2 && &item == m_focus && (m_flags & kFocusSelected)) ||
                                     (mode == 2 && item.IsSelected()));
    COLORREF text = ::GetSysColor(disabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    int background = highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    // Scrolled text can start to the left of its cell, so drawing is clipped to keep it out of the
    // neighbouring cell.
    HRGN clip = ::CreateRectRgnIndirect(&cell);
    ::SelectClipRgn(dc, clip);
    RECT fill = cell;
    int checkWidth = CheckBoxWidth();
    // A check column scrolled fully out of view is skipped, and the background then starts at the
    // cell's left edge: a width of 14 with an offset of -14 gives 0.
    if (mode && checkWidth + m_hOffset > 0) {
        RECT column = {cell.left + m_hOffset, cell.top, cell.left + m_hOffset + checkWidth, cell.bottom};
        ::FillRect(dc, &column, ::GetSysColorBrush(COLOR_WINDOW));
        PaintCheckBox(dc, CheckBoxRect(cell), item.IsChecked(), disabled);
        fill.left = std::max(fill.left, column.right + 1);
    }
    ::FillRect(dc, &fill, ::GetSysColorBrush(background));
    ::SetTextColor(dc, text);
    int columns = static_cast<int>(m_stops.size());
    for (int i = 0; i < columns; ++i) {
        const std::u16string* value = item.Text(i);
        if (!value || value->empty())
            continue;
        int x = ColumnX(i);
        // Stops need not be in order, so the column ends at the nearest stop to its right. With
        // columns starting at 0, 120 and 60, the first ends at 60, the third at 120 and the second
        // at the cell's edge.
        int next = INT_MAX;
        for (int stop = 0; stop < columns; ++stop) {
            int other = ColumnX(stop);
            if (other > x && other < next)
                next = other;
        }
        RECT rc = {cell.left + x + (mode ? 2 : 0) + m_hOffset, cell.top,
                   next == INT_MAX ? cell.right : cell.left + next + (mode ? 2 : 0) + m_hOffset, cell.bottom};
        RECT drawn;
        if (!::IntersectRect(&drawn, &rc, &cell))
            continue;
        ::DrawTextW(dc, W(*value), static_cast<int>(value->size()), &rc,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(clip);
}

// ---------------------------------------------------------------------------
// Selection

int CQxListBoxEngine::GetCurSel() const {
    // In mode 2 the focus row is the answer, whether or not it is selected; in the other modes it
    // counts only while selected.
    if (Count() == 0 || !m_focus || !((m_flags & kFocusSelected) || Mode() == 2))
        return -1;
    return PositionOf(m_focus);
}

int CQxListBoxEngine::SetCurSel(int position) {
    if (position < -1 || position >= Count())
        return -2;
    // The former focus row's index is returned, or -1 without one; -2 reports a bad position. In a
    // sorted list the argument is taken as an index, not as a shown position.
    int previous = m_focus ? m_focus->m_index : -1;
    if (position == -1) {
        SelectFocus(false);
        return previous;
    }
    CQxListBoxItem* item = SortOrder() ? ByIndex(position) : At(position);
    if (!item)
        return -2;
    if (Mode() == 2) {
        DeselectAll();
        SetAnchor(item);
        SelectItem(item, true);
    }
    SetFocusItem(item, true);
    SelectFocus(true);
    return previous;
}

void CQxListBoxEngine::SetFocusItem(CQxListBoxItem* item, bool repaint) {
    // The new focus is stored before the owner is told, so a handler sees the finished change.
    // Indexes are passed counted from 1.
    if (item == m_focus)
        return;
    CQxListBoxItem* old = m_focus;
    m_focus = item;
    m_implicitFocus = false;
    if (repaint) {
        InvalidateItem(old);
        InvalidateItem(item);
    }
    m_owner.OnFocusChanged(IndexOf1(old), IndexOf1(item), PositionOf(item));
}

void CQxListBoxEngine::SelectFocus(bool on) {
    // Mode 2 keeps its selection in the rows, so this does nothing there. The owner gets the old
    // and the new index, with 0 standing for no selection.
    if (Mode() == 2 || ((m_flags & kFocusSelected) != 0) == on)
        return;
    m_flags = on ? (m_flags | kFocusSelected) : (m_flags & ~kFocusSelected);
    if (on)
        m_implicitFocus = false;
    int index = IndexOf1(m_focus);
    m_owner.OnSelectionChanged(on ? 0 : index, on ? index : 0);
    InvalidateItem(m_focus);
}

void CQxListBoxEngine::SelectItem(CQxListBoxItem* item, bool on) {
    if (!item || item->IsSelected() == on)
        return;
    // Asked before the flag is set, because afterwards this row would count as selected itself.
    // The answer decides between a new selection and an addition to one.
    bool first = on && SelectedPositions().empty();
    item->SetFlag(CqxListItem::kSelected, on);
    InvalidateItem(item);
    m_owner.OnAccessibleEvent(on ? (first ? EVENT_OBJECT_SELECTION : EVENT_OBJECT_SELECTIONADD)
                                 : EVENT_OBJECT_SELECTIONREMOVE,
                              PositionOf(item));
}

void CQxListBoxEngine::DeselectAll() {
    // Goes through SelectItem, so each row that was selected raises its own removal event.
    for (int i = 0; i < Count(); ++i)
        SelectItem(At(i), false);
}

std::vector<int> CQxListBoxEngine::SelectedPositions() const {
    std::vector<int> positions;
    for (int i = 0; i < Count(); ++i)
        if (At(i)->IsSelected())
            positions.push_back(i);
    return positions;
}

void CQxListBoxEngine::RangeSelect(int from, int to, bool on) {
    // The ends may come in either order, and positions outside the list are skipped.
    if (from > to)
        std::swap(from, to);
    for (int i = std::max(0, from); i <= to && i < Count(); ++i)
        SelectItem(At(i), on);
}

void CQxListBoxEngine::ExtendTo(CQxListBoxItem* item) {
    if (!item)
        return;
    // Without an anchor the range starts and ends at this row.
    if (!m_anchor) {
        m_anchor = m_end = item;
        SelectItem(item, true);
        return;
    }
    int anchor = PositionOf(m_anchor);
    int oldEnd = PositionOf(m_end ? m_end : m_anchor);
    int newEnd = PositionOf(item);
    int oldLow = std::min(anchor, oldEnd), oldHigh = std::max(anchor, oldEnd);
    int newLow = std::min(anchor, newEnd), newHigh = std::max(anchor, newEnd);
    // Takes away only what the old range had and the new one lacks. With the anchor at 3 and the
    // end moving from 7 to 5, rows 6 and 7 are deselected and 3 to 5 stay. Rows selected elsewhere
    // are left alone.
    for (int i = oldLow; i <= oldHigh; ++i)
        if (i < newLow || i > newHigh)
            SelectItem(At(i), false);
    RangeSelect(newLow, newHigh, true);
    m_end = item;
}

void CQxListBoxEngine::DeselectOutside() {
    if (!m_anchor)
        return;
    int a = PositionOf(m_anchor), e = PositionOf(m_end ? m_end : m_anchor);
    // Works on a list of positions taken beforehand, so deselecting rows does not disturb the
    // loop.
    for (int i : SelectedPositions())
        if (i < std::min(a, e) || i > std::max(a, e))
            SelectItem(At(i), false);
}

int CQxListBoxEngine::FindText(int after, std::u16string_view text, bool exact, bool caseSensitive) const {
    // The search starts behind the given row, and -1 starts at the top. Behind the last row there
    // is nothing to find.
    if (after + 1 >= Count() && after != -1)
        return -1;
    return FindListText(m_items, after + 1, text, exact, caseSensitive);
}

// ---------------------------------------------------------------------------
// Keys

CQxListBoxItem* CQxListBoxEngine::KeyTarget(UINT key) const {
    int count = Count(), columns = std::max(1, m_layout.Columns());
    int position = PositionOf(m_focus);
    if (position < 0)
        return At(0);
    int rowStart = position - position % columns;
    switch (key) {
    case VK_DOWN:
        // Tries the same column first, then the last enabled row on any lower line. With 8 rows in
        // 3 columns, down from 5 has nothing at 8 and so goes to 7 if that is enabled. Up mirrors
        // this from the start of the list.
        for (int p = position + columns; p < count; p += columns)
            if (At(p)->IsEnabled())
                return At(p);
        for (int p = count - 1; p >= rowStart + columns; --p)
            if (At(p)->IsEnabled())
                return At(p);
        return m_focus;
    case VK_UP:
        for (int p = position - columns; p >= 0; p -= columns)
            if (At(p)->IsEnabled())
                return At(p);
        for (int p = 0; p < rowStart; ++p)
            if (At(p)->IsEnabled())
                return At(p);
        return m_focus;
    case VK_LEFT:
        for (int p = position - 1; p >= 0; --p)
            if (At(p)->IsEnabled())
                return At(p);
        return m_focus;
    case VK_RIGHT:
        for (int p = position + 1; p < count; ++p)
            if (At(p)->IsEnabled())
                return At(p);
        return m_focus;
    case VK_HOME:
        return At(0);
    case VK_END:
        return At(count - 1);
    case VK_NEXT:
    case VK_PRIOR: {
        int rows = m_layout.Rows();
        // A page of one line would not move any further than a single step, so the arrow key's
        // target is used.
        if (rows < 2)
            return KeyTarget(key == VK_NEXT ? VK_DOWN : VK_UP);
        int target = PageTarget(position, count, rows, columns, key == VK_NEXT);
        int towards = key == VK_NEXT ? -columns : columns;
        if (!At(target)->IsEnabled()) {
            // If the target is disabled, the row one line nearer the start of the move is tried,
            // then the one beyond: paging down a single column to 10 tries 9, then 11. If neither
            // is enabled, the focus stays.
            int back = target + towards, on = target - towards;
            if (back >= 0 && back < count && At(back)->IsEnabled())
                target = back;
            else if (on >= 0 && on < count && At(on)->IsEnabled())
                target = on;
            else
                return m_focus;
        }
        return At(target);
    }
    default:
        return m_focus;
    }
}

void CQxListBoxEngine::MoveFocusTo(CQxListBoxItem* target, bool shift, bool ctrl) {
    if (!target || target == m_focus)
        return;
    if (Mode() == 2) {
        if (shift) {
            // With Ctrl held too, rows selected outside the range survive.
            if (!ctrl)
                DeselectOutside();
            ExtendTo(target);
        } else {
            SetAnchor(target);
            DeselectAll();
            SelectItem(target, true);
        }
    }
    // Scrolls first, so that SetFocusItem finds the target's cell on the page when it invalidates
    // it.
    EnsureVisible(target);
    SetFocusItem(target, true);
}

void CQxListBoxEngine::ToggleCheckAll(CQxListBoxItem* hit) {
    // The selected rows take the opposite of the clicked row's state, so a mixed selection becomes
    // uniform, apart from disabled rows.
    bool state = !hit->IsChecked();
    for (int i : SelectedPositions())
        if (At(i)->IsEnabled())
            SetChecked(At(i), state, true);
}

void CQxListBoxEngine::KeyDown(UINT key) {
    if (Count() == 0)
        return;
    if (!m_focus)
        m_focus = At(0);
    bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL);
    int mode = Mode();
    // While the focus row is not selected, the first arrow key only selects it and brings it into
    // view; the next one moves.
    bool moving = (m_flags & kFocusSelected) || mode == 2;
    switch (key) {
    case VK_SPACE:
        if (mode == 2) {
            std::vector<int> selected = SelectedPositions();
            // With nothing selected, the space bar first selects the focus row and then acts on
            // it.
            if (selected.empty()) {
                SetAnchor(m_focus);
                SelectItem(m_focus, true);
                selected = SelectedPositions();
            }
            // One checked row is enough to clear them all: with 3 selected and 1 checked, the
            // first press unchecks and the next press checks all three, unless some are disabled.
            bool any = false;
            for (int i : selected)
                any = any || At(i)->IsChecked();
            for (int i : selected)
                if (At(i)->IsEnabled())
                    SetChecked(At(i), !any, true);
        } else if (mode) {
            if (m_focus->IsEnabled())
                SetChecked(m_focus, !m_focus->IsChecked(), true);
        }
        return;
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        MoveFocusTo(KeyTarget(key), shift, ctrl);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        // With an automatic extent, left and right scroll the text sideways; otherwise they move
        // between rows like up and down.
        if (moving && (m_flags & kAutoExtent)) {
            HScroll(key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
            return;
        }
        [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
        if (moving) {
            MoveFocusTo(KeyTarget(key), shift, ctrl);
        } else {
            SelectFocus(true);
            EnsureVisible(m_focus);
        }
        return;
    default:
        return;
    }
}

void CQxListBoxEngine::Char(UINT ch) {
    if (!(m_flags & kTypeAhead))
        return;
    HWND hwnd = Hwnd();
    if (!IsTypeAheadChar(ch)) {
        m_typeAhead.clear();
    } else {
        char16_t folded = FoldListChar(static_cast<char16_t>(ch));
        if (m_typeAhead.size() == 1 && m_typeAhead[0] == folded) {
            // Repeating a letter steps through the rows that begin with it.
            m_typeAhead.clear();
            ::KillTimer(hwnd, kTimerTypeAhead);
            m_flags &= ~kSearching;
        }
        m_typeAhead.push_back(folded);
        m_owner.OnTypeAheadText(m_typeAhead);
        int focus = std::max(0, PositionOf(m_focus));
        // A longer prefix may still match the focus row, so a running search begins there, while a
        // new one begins a row later. With the focus on row 4, the first letter searches from 5
        // and the second from 4. The remainder below takes a start past the last row back to 0.
        int start = (m_flags & kSearching) ? focus : focus + 1;
        int found = FindListText(m_items, start % std::max(1, Count()), m_typeAhead, false, false);
        CQxListBoxItem* match = found >= 0 ? At(found) : nullptr;
        // No match, or a disabled one, drops the typed text and leaves focus and selection alone.
        if (!match || !match->IsEnabled()) {
            m_typeAhead.clear();
        } else {
            if (Mode() == 2) {
                DeselectAll();
                SetAnchor(match);
                SelectItem(match, true);
            }
            EnsureVisible(match);
            SetFocusItem(match, true);
            SelectFocus(true);
        }
    }
    ::SetTimer(hwnd, kTimerTypeAhead, 1000, nullptr);
    // Setting the timer again under the same id restarts it, so the search ends one second after
    // the last character, not the first.
    m_flags |= kSearching;
}

// ---------------------------------------------------------------------------
// Mouse

void CQxListBoxEngine::LButtonDown(POINT point) {
    HWND hwnd = Hwnd();
    ::SetCapture(hwnd);
    // The capture is already taken at this point, even if no row was hit, so the moves of a drag
    // still arrive when the mouse leaves the window.
    int position = HitTest(point);
    CQxListBoxItem* item = At(position);
    if (!item || !item->IsEnabled())
        return;
    bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL);
    int mode = Mode();
    if (mode) {
        RECT box = CheckBoxRect(m_layout.CellRect(m_layout.CellOf(position, Count())));
        // The area that reacts is the whole width of the check column, a little wider than the
        // drawn box, but only as high as the box.
        box.left = m_layout.CellRect(m_layout.CellOf(position, Count())).left + m_hOffset;
        box.right = box.left + CheckBoxWidth();
        bool inBox = ::PtInRect(&box, point) != 0;
        // In mode 1 a click anywhere on the row toggles its check and then goes on to select it.
        // In modes 2 and 3 only the box toggles, and such a click leaves focus and selection as
        // they are.
        if (mode == 1) {
            SetChecked(item, !item->IsChecked(), true);
        } else if (inBox) {
            if (mode == 2 && item->IsSelected())
                ToggleCheckAll(item);
            else
                SetChecked(item, !item->IsChecked(), true);
            return;
        }
    }
    if (mode == 2) {
        if (shift) {
            if (!ctrl)
                DeselectOutside();
            ExtendTo(item);
        } else {
            SetAnchor(item);
            // Without Ctrl the clicked row becomes the only selected one; with Ctrl only that row
            // is toggled and the others stay.
            if (!ctrl) {
                DeselectAll();
                SelectItem(item, true);
            } else {
                SelectItem(item, !item->IsSelected());
            }
        }
        SetFocusItem(item, true);
        return;
    }
    if (m_flags & kFocusSelected) {
        SetFocusItem(item, true);
    } else if (item != m_focus) {
        // The focus moves without OnFocusChanged here, because SelectFocus below reports the newly
        // selected row; SetFocusItem would announce it a second time.
        InvalidateItem(m_focus);
        m_focus = item;
        m_implicitFocus = false;
        InvalidateItem(item);
    }
    SelectFocus(true);
}

void CQxListBoxEngine::MouseMove(POINT point) {
    int count = Count();
    // Done before the hit test, because scrolling is needed just when the mouse has left the rows.
    SetAutoScrollTimers(Hwnd(), m_layout, point, count, true);
    CQxListBoxItem* item = At(HitTest(point));
    if (!item || !item->IsEnabled())
        return;
    if (Mode()) {
        RECT cell = m_layout.CellRect(m_layout.CellOf(PositionOf(item), count));
        RECT box = {cell.left + m_hOffset, cell.top, cell.left + m_hOffset + CheckBoxWidth(), cell.bottom};
        // Dragging over the check column changes neither focus nor range.
        if (::PtInRect(&box, point))
            return;
    }
    if (Mode() == 2)
        ExtendTo(item);
    SetFocusItem(item, true);
}

void CQxListBoxEngine::LButtonUp() {
    if (::GetCapture() == Hwnd())
        ::ReleaseCapture();
    // The ids from kTimerUp to kTimerRight must stay consecutive for this loop.
    for (UINT_PTR id = kTimerUp; id <= kTimerRight; ++id)
        ::KillTimer(Hwnd(), id);
}

void CQxListBoxEngine::Timer(UINT_PTR id) {
    // The table must follow the order of the timer ids: up, down, left, right.
    static const UINT keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
    if (id >= kTimerUp && id <= kTimerRight) {
        if (Count() == 0)
            return;
        CQxListBoxItem* target = KeyTarget(keys[id - kTimerUp]);
        // KeyTarget returns the focus row when there is nowhere left to go, so the timer can stop.
        // The move is made as if Shift were held, which in mode 2 extends the range from the
        // anchor.
        if (target == m_focus)
            ::KillTimer(Hwnd(), id);
        MoveFocusTo(target, true, false);
        return;
    }
    if (id == kTimerTypeAhead) {
        // A Windows timer repeats until it is killed, so it is ended here after its first tick.
        // The owner gets the empty text, and the next letter starts a new search.
        m_typeAhead.clear();
        m_owner.OnTypeAheadText(m_typeAhead);
        m_flags &= ~kSearching;
        ::KillTimer(Hwnd(), id);
    }
}

void CQxListBoxEngine::KillFocus() {
    if (::GetCapture() == Hwnd())
        ::ReleaseCapture();
    // Runs on through the type-ahead timer, so kTimerTypeAhead has to come after the scroll timers
    // in the ids.
    for (UINT_PTR id = kTimerUp; id <= kTimerTypeAhead; ++id)
        ::KillTimer(Hwnd(), id);
}
