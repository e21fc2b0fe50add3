/*
 * Extends a report list view with whole-row selection that reaches past the last column to the
 * window edge. Probe finds out whether the control accepts extended styles. If so, the control
 * draws the rows and PaintStripBesideColumns fills the rest after each paint; if not,
 * ApplyRowStyle switches to owner drawing and DrawItem paints the row. RowStyle works out the
 * wanted flags and relies on Probe having run first. WindowProc ties this together and makes
 * clicks beside the columns count as clicks on a row.
 */
#include "controls/list/DrawListView.h"

#include <algorithm>
#include <vector>

FW_IMPLEMENT_DYNAMIC(CDrawListView, CFwListCtrl)

namespace {

constexpr DWORD kHeaderDragDrop = LVS_EX_HEADERDRAGDROP;
constexpr DWORD kFullRowSelect = LVS_EX_FULLROWSELECT;

// Values above 0xFFFFFF, such as CLR_NONE, are markers and not RGB colours, so the system colour
// stands in for them.
COLORREF OrSystem(COLORREF colour, int index) { return colour > 0xFFFFFF ? ::GetSysColor(index) : colour; }

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The buffer holds 259 characters and the terminator; longer text is cut there.
std::wstring ItemText(HWND hwnd, int item, int subItem) {
    wchar_t buffer[260] = {};
    LVITEMW lv{};
    lv.iSubItem = subItem;
    lv.pszText = buffer;
    lv.cchTextMax = 260;
    ::SendMessageW(hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    return buffer;
}

}  // namespace

// Drops characters from the end and measures again until text, dots and padding fit. With width
// 100, padding 12 and dots of 9, the text is cut until it measures 79 or less. Text that fits
// comes back unchanged, which DrawItem uses to tell whether it was shortened. The last character
// and the dots stay even when they are too wide.
std::wstring CDrawListView::FitTextWithEllipsis(HDC dc, const std::wstring& text, int width, int padding) {
    if (text.empty() || width >= padding + TextWidth(dc, text))
        return text;
    const int dots = TextWidth(dc, L"...");
    std::wstring shortened = text;
    while (width < dots + TextWidth(dc, shortened) + padding) {
        size_t cut = 1;
        if (shortened.size() >= 2 && IS_LOW_SURROGATE(shortened.back()))
            cut = 2;  // a character beyond the BMP goes whole
        if (shortened.size() <= cut)
            break;  // one character stays
        shortened.resize(shortened.size() - cut);
    }
    return shortened + L"...";
}

void CDrawListView::PreSubclassWindow() {
    CFwListCtrl::PreSubclassWindow();
    ModifyStyle(m_hWnd, 0, WS_BORDER | WS_VSCROLL | (m_nEnabledAtCreation ? 0 : WS_DISABLED), 0);
    ModifyStyleEx(m_hWnd, 0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // DrawItem paints with these two colours, read once here.
    m_text = OrSystem(static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)), COLOR_WINDOWTEXT);
    m_back = OrSystem(static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)), COLOR_WINDOW);
    // RowStyle and ApplyRowStyle both depend on m_bExtendedAvailable, so the probe comes before
    // them.
    Probe();
    DWORD style = RowStyle(m_bExtendedAvailable ? static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)) : 0);
    ApplyRowStyle(style);
    // If the control reports another style than the one sent, m_nApplied stays as it is and
    // OnChildNotify can send the style again on a click.
    if (style == static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)))
        m_nApplied = 1;
}

// Sets the header drag flag and reads it back: a control without extended styles does not return
// it. A wParam of 0 makes the message replace the whole style, so the other flags are sent along
// each time.
void CDrawListView::Probe() {
    m_bExtendedAvailable = false;
    auto style = static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style & ~kHeaderDragDrop);
    // In owner-draw mode the styles count as unavailable, which leads ApplyRowStyle to its
    // owner-draw branch.
    if (m_nOwnerDraw)
        return;
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style | kHeaderDragDrop);
    m_bExtendedAvailable = (SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE) & kHeaderDragDrop) != 0;
    // The test flag is taken off again; RowStyle adds it back when header dragging is wanted.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style & ~kHeaderDragDrop);
}

DWORD CDrawListView::RowStyle(DWORD current) const {
    // Both flags are worked out afresh from the members; the other flags in current pass through.
    DWORD style = current & ~(kHeaderDragDrop | kFullRowSelect);
    if (m_nHeaderDrag && m_bExtendedAvailable)
        style |= kHeaderDragDrop;
    if (IsReport() && m_nRowSelect == 1)
        style |= kFullRowSelect;
    return style;
}

void CDrawListView::ApplyRowStyle(DWORD style) {
    if (m_bExtendedAvailable) {
        // Kept for OnChildNotify, which may have to send it again.
        m_dwStyle = style;
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
        return;
    }
    // Without extended styles the rows are drawn here, whole-row.
    if (style & kFullRowSelect)
        ModifyStyle(m_hWnd, 0, LVS_OWNERDRAWFIXED, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
    else
        ModifyStyle(m_hWnd, LVS_OWNERDRAWFIXED, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
}

// Only mode 1 turns the selection on, and only in report view; other values turn it off.
void CDrawListView::SetFullRowSelect(int mode) {
    if (mode == m_nRowSelect)
        return;
    m_nRowSelect = mode;
    if (m_bExtendedAvailable)
        ApplyRowStyle(RowStyle(static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE))));
    else
        ApplyRowStyle(mode == 1 && IsReport() ? kFullRowSelect : 0);
    Repaint();
}

void CDrawListView::SetShowSelAlways(int mode) {
    if (mode == m_nShowSelection)
        return;
    m_nShowSelection = mode;
    if (mode == 1)
        ModifyStyle(m_hWnd, 0, LVS_SHOWSELALWAYS, 0);
    else
        ModifyStyle(m_hWnd, LVS_SHOWSELALWAYS, 0, 0);
    Repaint();
}

// Does nothing while m_nShowSelection is 0.
void CDrawListView::SetOwnerDrawMode(int on) {
    if (!m_nShowSelection || on == m_nOwnerDraw)
        return;
    m_nOwnerDraw = on;
    ModifyStyle(m_hWnd, LVS_OWNERDRAWFIXED, 0, 0);
    // Must follow the change of m_nOwnerDraw, which Probe reads. The row style is then worked out
    // from the new result.
    Probe();
    ApplyRowStyle(RowStyle(m_bExtendedAvailable ? static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)) : 0));
    ModifyStyle(m_hWnd, 0, LVS_SHOWSELALWAYS, 0);
    Repaint();
}

void CDrawListView::SetViewStyle(int type) {
    // Types other than 1 to 3 give the icon view. LVS_TYPEMASK below removes the old view bits, as
    // the views are values of one field and not separate flags.
    DWORD view = type == 1 ? LVS_SMALLICON : type == 2 ? LVS_LIST : type == 3 ? LVS_REPORT : LVS_ICON;
    ModifyStyle(m_hWnd, LVS_TYPEMASK, view, 0);
}

int CDrawListView::GetFocusedItem() const {
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetItemState(i, LVIS_FOCUSED) & LVIS_FOCUSED)
            return i;
    return -1;
}

void CDrawListView::SelectAndFocusItem(int index) {
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Asks for columns from 0 up until the control refuses one, so no column count is needed. Without
// columns the width is 0 and lastIndex receives -1.
int CDrawListView::GetLastColumnWidth(int* lastIndex) const {
    int width = 0, index = -1;
    for (int i = 0;; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        if (!::SendMessageW(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)))
            break;
        width = column.cx;
        index = i;
    }
    if (lastIndex)
        *lastIndex = index;
    return index < 0 ? 0 : width;
}

// The right edge of the columns in client coordinates: widths of 100 and 80 scrolled by 30 give
// 150. It can be negative when the list is scrolled far.
int CDrawListView::ColumnsRight() const {
    int right = -static_cast<int>(::GetScrollPos(m_hWnd, SB_HORZ));
    for (int i = 0;; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        if (!::SendMessageW(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)))
            return right;
        right += column.cx;
    }
}

void CDrawListView::DrawItem(LPDRAWITEMSTRUCT item) {
    HDC dc = item->hDC;
    int index = static_cast<int>(item->itemID);
    // The full mask also fetches the overlay image bits, which go to ImageList_DrawEx below.
    UINT state = GetItemState(index, 0xFFFF);
    bool focused = ::GetFocus() == m_hWnd;
    // A selected row is highlighted only with the focus or with LVS_SHOWSELALWAYS; a drop target
    // is highlighted in either case.
    bool highlighted = ((focused || (GetStyle() & LVS_SHOWSELALWAYS)) && (state & LVIS_SELECTED)) ||
                       (state & LVIS_DROPHILITED);
    RECT bounds{}, label{};
    GetItemRect(index, &bounds, LVIR_BOUNDS);
    GetItemRect(index, &label, LVIR_LABEL);
    RECT row = bounds;
    // The fill starts at the label, so the icon to its left keeps its own background.
    row.left = std::min(label.left, label.right);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    row.right = std::max(row.right, client.right);  // the strip beside the columns too
    COLORREF text = highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_text;
    COLORREF back = highlighted ? ::GetSysColor(COLOR_HIGHLIGHT) : m_back;
    COLORREF oldText = ::SetTextColor(dc, text), oldBack = ::SetBkColor(dc, back);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);

    if (HIMAGELIST images = GetImageList(LVSIL_SMALL)) {
        RECT icon{};
        GetItemRect(index, &icon, LVIR_ICON);
        if (icon.left < label.right - 1) {
            // A narrow first column cuts the icon: with 10 pixels between icon.left and
            // label.right, only 10 of its 16 are drawn.
            int width = std::min(16, static_cast<int>(label.right - icon.left));
            UINT style = (state & (LVIS_CUT)) || highlighted ? ILD_BLEND50 | ILD_TRANSPARENT : ILD_TRANSPARENT;
            COLORREF blend = highlighted ? ::GetSysColor(COLOR_HIGHLIGHT) : (state & LVIS_CUT) ? m_back : CLR_NONE;
            LVITEMW lv{};
            lv.mask = LVIF_IMAGE;
            lv.iItem = index;
            ::SendMessageW(m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&lv));
            ::ImageList_DrawEx(images, lv.iImage, dc, icon.left, icon.top, width, 16, m_back, blend,
                               style | (state & LVIS_OVERLAYMASK));
        }
    }

    // The padding of 4 matches the 2 pixels left free on each side of the cell below.
    std::wstring first = FitTextWithEllipsis(dc, ItemText(m_hWnd, index, 0), label.right - label.left, 4);
    RECT cell = {label.left + 2, row.top, label.right - 2, row.bottom};
    ::DrawTextW(dc, first.c_str(), static_cast<int>(first.size()), &cell,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    int left = label.right;
    for (int sub = 1;; ++sub) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_FMT;
        if (!::SendMessageW(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(sub), reinterpret_cast<LPARAM>(&column)))
            break;
        RECT box = {left, row.top, left + column.cx, row.bottom};
        left = box.right;
        std::wstring full = ItemText(m_hWnd, index, sub);
        // The 12 matches the 6 pixels left free on each side of inner.
        std::wstring shown = FitTextWithEllipsis(dc, full, column.cx, 12);
        UINT align = DT_LEFT;
        // Shortened text is set left, so that its beginning stays in view; only text that fits
        // follows the column's alignment.
        if (shown == full)
            align = (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                    : (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                          : DT_LEFT;
        // The max keeps the rectangle from turning inside out in columns narrower than 12.
        RECT inner = {box.left + 6, box.top, std::max(box.left + 6, box.right - 6), box.bottom};
        // DT_NOCLIP leaves the clipping to the region set here, which must be undone before the
        // next column or that one would be clipped to this box.
        int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        ::DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &inner,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | align);
        ::RestoreDC(dc, saved);
    }
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    if ((state & LVIS_FOCUSED) && focused)
        ::DrawFocusRect(dc, &row);
}

LRESULT CDrawListView::ClickBesideColumns(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A column is put where the click is, so that the list view takes it as
    // a click on the row, and removed again.
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    int last = -1;
    GetLastColumnWidth(&last);
    int right = ColumnsRight();
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // Reaches just past the client edge: with columns ending at 200 and a client width of 300 it
    // is 102 wide, so any click in the strip falls inside it.
    column.cx = client.right - right + 2;
    ::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(last + 1), reinterpret_cast<LPARAM>(&column));
    // The column has to exist while the base class handles the click and goes right after it.
    LRESULT result = CFwListCtrl::WindowProc(msg, wParam, lParam);
    ::SendMessageW(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(last + 1), 0);
    RECT strip = {right, client.top, client.right, client.bottom};
    ::InvalidateRect(m_hWnd, &strip, FALSE);
    return result;
}

// Runs after the list view's own painting and covers only the area right of the columns. It leaves
// at once if the rows are owner drawn, the list is empty or the columns already fill the window.
void CDrawListView::PaintStripBesideColumns() {
    if (!IsReport() || DrawsRowsItself() || !(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE) & kFullRowSelect) ||
        GetItemCount() <= 0)
        return;
    RECT client{}, top{};
    ::GetClientRect(m_hWnd, &client);
    GetItemRect(static_cast<int>(SendMessage(LVM_GETTOPINDEX)), &top, LVIR_BOUNDS);
    if (top.right >= client.right)
        return;
    // The list view highlights a row only as far as its columns reach.
    int lastWidth = GetLastColumnWidth();
    int left = ColumnsRight();
    // A last column narrower than 13 is painted over together with the strip.
    if (lastWidth < 13)
        left -= lastWidth;
    const bool focused = ::GetFocus() == m_hWnd;
    const COLORREF selection = ::GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const COLORREF background = OrSystem(static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)), COLOR_WINDOW);
    HDC dc = ::GetDC(m_hWnd);
    ::IntersectClipRect(dc, client.left, top.top, client.right, client.bottom);
    auto fill = [dc](RECT rc, COLORREF colour) {
        ::SetBkColor(dc, colour);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    };
    // The order matters: background for the whole strip first, then the selected rows, then the
    // focused row over both.
    fill({left, top.top, client.right, client.bottom}, background);
    auto rowStrip = [&](int index, int from) {
        RECT row{};
        GetItemRect(index, &row, LVIR_BOUNDS);
        return RECT{from, row.top, client.right, row.bottom};
    };
    if (focused || (GetStyle() & LVS_SHOWSELALWAYS))
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            fill(rowStrip(i, left), selection);
    int current = GetFocusedItem();
    if (focused && current >= 0) {
        RECT strip = rowStrip(current, left - 1);
        COLORREF colour = GetItemState(current, LVIS_SELECTED) ? selection : background;
        fill(strip, colour);
        HBRUSH frame = ::CreateSolidBrush(colour);
        ::FrameRect(dc, &strip, frame);
        ::DeleteObject(frame);
        ::SetTextColor(dc, RGB(255, 255, 255));
        ::DrawFocusRect(dc, &strip);
    }
    ::ReleaseDC(m_hWnd, dc);
}

void CDrawListView::InvalidateRows(bool selectedToo) {
    auto invalidate = [this](int index) {
        RECT label{};
        GetItemRect(index, &label, LVIR_BOUNDS);
        // The bounds end at the last column; the client width from the last WM_SIZE adds the strip
        // that DrawItem also fills.
        label.right = std::max(static_cast<int>(label.right), m_nLastWidth);
        ::InvalidateRect(m_hWnd, &label, FALSE);
    };
    int focused = GetFocusedItem();
    if (focused >= 0)
        invalidate(focused);
    if (selectedToo)
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            invalidate(i);
}

LRESULT CDrawListView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        if (msg == WM_LBUTTONDOWN && ::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        bool fullRow = DrawsRowsItself() ||
                       (SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE) & kFullRowSelect) != 0;
        if (IsReport() && fullRow && GetItemCount() > 0) {
            RECT top{};
            GetItemRect(static_cast<int>(SendMessage(LVM_GETTOPINDEX)), &top, LVIR_BOUNDS);
            // The coordinate is signed, so a point left of the window is not taken for one far to
            // the right.
            if (static_cast<short>(LOWORD(lParam)) >= top.right)
                return ClickBesideColumns(msg, wParam, lParam);
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
            for (int i = 0; i < GetItemCount(); ++i)
                SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        } else if (wParam == VK_F2) {
            int focused = GetFocusedItem();
            if (focused >= 0)
                SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(focused));
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The base class goes first, so that the rows are invalidated after it has handled the
        // focus change.
        LRESULT result = CFwListCtrl::WindowProc(msg, wParam, lParam);
        // With LVS_SHOWSELALWAYS the selected rows look the same with and without focus, so only
        // the focused row, with its focus rectangle, needs repainting.
        if (DrawsRowsItself() && IsReport())
            InvalidateRows(!(GetStyle() & LVS_SHOWSELALWAYS));
        return result;
    }
    case WM_SIZE:
        m_nLastWidth = LOWORD(lParam);
        break;
    case WM_PAINT:
        if (DrawsRowsItself() && IsReport() && GetItemCount() > 0) {
            RECT client, update{};
            ::GetClientRect(m_hWnd, &client);
            int right = ColumnsRight();
            // The strip must join the update region before the base class paints, since painting
            // validates the region. Without a pending update nothing is added.
            if (right < client.right && ::GetUpdateRect(m_hWnd, &update, FALSE)) {
                // Owner drawing covers the strip beside the columns as well.
                RECT strip = {right, update.top, client.right, update.bottom};
                ::InvalidateRect(m_hWnd, &strip, FALSE);
            }
        }
        {
            LRESULT result = CFwListCtrl::WindowProc(msg, wParam, lParam);
            // Painted last, or the list view would draw over it.
            PaintStripBesideColumns();
            return result;
        }
    default:
        break;
    }
    return CFwListCtrl::WindowProc(msg, wParam, lParam);
}

BOOL CDrawListView::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Applies at most once and only if PreSubclassWindow did not see the style accepted. Returning
    // TRUE ends the handling of this click notification here.
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_CLICK) &&
        m_nApplyOnClick && !m_nApplied) {
        // The stored style goes on at the first click.
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, m_dwStyle);
        m_nApplied = 1;
        *result = 0;
        return TRUE;
    }
    return CFwListCtrl::OnChildNotify(msg, wParam, lParam, result);
}
