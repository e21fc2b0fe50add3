/*
 * Divides a window into a grid of child panes with draggable bars between them. CreateStatic sets
 * up the rows and columns and must come before CreateView, which fills one cell at a time; panes
 * are found again by their control id, not through stored pointers. RecalcLayout turns ideal sizes
 * into current ones, and bar positions and hit tests are computed from those current sizes. A drag
 * only moves an inverted bar on screen; on release StopTracking turns its position into a new
 * ideal size and lays the grid out again.
 */
#include "framework/FwSplitterWnd.h"

#include <algorithm>

#include "framework/FwCreateContext.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwView.h"

FW_IMPLEMENT_DYNAMIC(CFwSplitterWnd, CFwWnd)

FW_BEGIN_MESSAGE_MAP(CFwSplitterWnd, CFwWnd)
    FW_ON_WM_SIZE()
    FW_ON_WM_PAINT()
    FW_ON_WM_LBUTTONDOWN()
    FW_ON_WM_MOUSEMOVE()
    FW_ON_WM_LBUTTONUP()
    FW_ON_WM_CANCELMODE()
    FW_ON_WM_KEYDOWN()
    FW_ON_WM_SETCURSOR()
FW_END_MESSAGE_MAP()

namespace {

// Sizes along one axis: every pane but the last gets its ideal size (none
// below its minimum) while room is left; the last takes the rest.
void LayoutAxis(std::vector<FwRowColInfo>& infos, int total, int splitter) {
    // The bars are taken off first. A total of 300 with two panes and a bar of 7 leaves 293; an
    // ideal of 100 for the first gives the last 193.
    int left = total - splitter * (static_cast<int>(infos.size()) - 1);
    for (size_t i = 0; i < infos.size(); ++i) {
        FwRowColInfo& info = infos[i];
        if (i + 1 == infos.size()) {
            info.nCurSize = std::max(0, left);
            break;
        }
        // An ideal size below the minimum collapses the pane to 0 instead of raising it to the
        // minimum, so dragging a bar close to the pane's start closes it.
        int size = info.nIdealSize < info.nMinSize ? 0 : info.nIdealSize;
        size = std::clamp(size, 0, std::max(0, left));
        info.nCurSize = size;
        left -= size;
    }
}

// Adds up the current sizes and bars before the index, so it is right only after LayoutAxis has
// run for the same axis.
int Start(const std::vector<FwRowColInfo>& infos, size_t index, int splitter) {
    int pos = 0;
    for (size_t i = 0; i < index; ++i) {
        pos += infos[i].nCurSize + splitter;
    }
    return pos;
}

}  // namespace

CFwSplitterWnd::CFwSplitterWnd() = default;

BOOL CFwSplitterWnd::CreateStatic(CFwWnd* parent, int rows, int cols, DWORD style, UINT id) {
    // The limit of 16 comes from the pane ids, in which IsChildPane separates row and column by
    // 16.
    if (rows < 1 || cols < 1 || rows > 16 || cols > 16 || !parent) {
        return FALSE;
    }
    // Filled before the window is created, because messages such as WM_SIZE can arrive during
    // creation and already use them.
    m_rows.assign(static_cast<size_t>(rows), FwRowColInfo{});
    m_cols.assign(static_cast<size_t>(cols), FwRowColInfo{});
    const char* cls = FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),
                                        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    CFwRect client;
    parent->GetClientRect(&client);
    return CreateEx(0, cls, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, client, parent, id);
}

BOOL CFwSplitterWnd::CreateView(int row, int col, const CFwRuntimeClass* viewClass, SIZE initial,
                                CFwCreateContext* context) {
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || !viewClass || GetPane(row, col)) {
        return FALSE;
    }
    // The sizes belong to the whole column and row, so the pane created last in each decides. They
    // take effect at the next RecalcLayout, which is not called here.
    m_cols[static_cast<size_t>(col)].nIdealSize = initial.cx;
    m_rows[static_cast<size_t>(row)].nIdealSize = initial.cy;
    CFwObject* object = viewClass->CreateObject();
    if (!object) {
        return FALSE;
    }
    // The class is known only at run time, so this check has to come before the cast below. An
    // object of another kind has no window and is deleted here.
    if (!object->IsKindOf(FW_RUNTIME_CLASS(CFwWnd))) {
        delete object;
        return FALSE;
    }
    auto* pane = static_cast<CFwWnd*>(object);
    // A pane that fails deletes itself (views do in PostNcDestroy).
    return pane->Create(nullptr, nullptr, WS_CHILD | WS_BORDER, CFwRect(0, 0, 0, 0), this, PaneId(row, col),
                        context);
}

CFwWnd* CFwSplitterWnd::GetPane(int row, int col) const {
    HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(PaneId(row, col)));
    return pane ? CFwWnd::FromHandle(pane) : nullptr;
}

// Accepts direct children only, and decodes the cell from the control id: an offset of 33 is row
// 2, column 1. The outputs may be null and are left untouched on FALSE.
BOOL CFwSplitterWnd::IsChildPane(HWND pane, int* row, int* col) const {
    if (!pane || ::GetParent(pane) != m_hWnd) {
        return FALSE;
    }
    const int id = ::GetDlgCtrlID(pane) - static_cast<int>(FW_IDW_PANE_FIRST);
    const int r = id / 16;
    const int c = id % 16;
    if (id < 0 || r >= GetRowCount() || c >= GetColumnCount()) {
        return FALSE;
    }
    if (row) {
        *row = r;
    }
    if (col) {
        *col = c;
    }
    return TRUE;
}

// Stores the values without moving anything; they show after the next RecalcLayout. An index out
// of range is ignored.
void CFwSplitterWnd::SetColumnInfo(int col, int ideal, int minSize) {
    if (col >= 0 && col < GetColumnCount()) {
        m_cols[static_cast<size_t>(col)].nIdealSize = ideal;
        m_cols[static_cast<size_t>(col)].nMinSize = minSize;
    }
}

// Reports the size from the last layout, not the ideal one, and zeros for an index out of range.
void CFwSplitterWnd::GetColumnInfo(int col, int& cur, int& minSize) const {
    cur = minSize = 0;
    if (col >= 0 && col < GetColumnCount()) {
        cur = m_cols[static_cast<size_t>(col)].nCurSize;
        minSize = m_cols[static_cast<size_t>(col)].nMinSize;
    }
}

void CFwSplitterWnd::SetRowInfo(int row, int ideal, int minSize) {
    if (row >= 0 && row < GetRowCount()) {
        m_rows[static_cast<size_t>(row)].nIdealSize = ideal;
        m_rows[static_cast<size_t>(row)].nMinSize = minSize;
    }
}

void CFwSplitterWnd::GetRowInfo(int row, int& cur, int& minSize) const {
    cur = minSize = 0;
    if (row >= 0 && row < GetRowCount()) {
        cur = m_rows[static_cast<size_t>(row)].nCurSize;
        minSize = m_rows[static_cast<size_t>(row)].nMinSize;
    }
}

void CFwSplitterWnd::RecalcLayout() {
    if (!m_hWnd) {
        return;
    }
    CFwRect client;
    GetClientRect(&client);
    // Both axes have to be laid out before the loop, since pane positions are sums of these sizes.
    LayoutAxis(m_cols, client.Width(), m_cxSplitter);
    LayoutAxis(m_rows, client.Height(), m_cySplitter);
    HDWP hdwp = ::BeginDeferWindowPos(GetRowCount() * GetColumnCount());
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t c = 0; c < m_cols.size(); ++c) {
            HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(PaneId(static_cast<int>(r), static_cast<int>(c))));
            // An empty cell is skipped but keeps its space. When DeferWindowPos fails it returns
            // null, and the remaining panes are skipped because the batch is no longer usable.
            if (!pane || !hdwp) {
                continue;
            }
            const int x = Start(m_cols, c, m_cxSplitter);
            const int y = Start(m_rows, r, m_cySplitter);
            hdwp = ::DeferWindowPos(hdwp, pane, nullptr, x, y, m_cols[c].nCurSize, m_rows[r].nCurSize,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    if (hdwp) {
        ::EndDeferWindowPos(hdwp);
    }
    Invalidate(TRUE);
}

void CFwSplitterWnd::OnSize(UINT type, int, int) {
    // A minimized window has an empty client area, and laying it out would set the current sizes
    // to 0.
    if (type != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

void CFwSplitterWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CFwRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::EndPaint(m_hWnd, &ps);
}

// Codes from 100 are bars to the right of a column, codes from 200 bars below a row. With at most
// 16 of each, the ranges cannot meet. The last column and row have no bar, and other codes give an
// empty rectangle.
CFwRect CFwSplitterWnd::BarRect(int hit) const {
    CFwRect client;
    GetClientRect(&client);
    if (hit >= 100 && hit < 100 + GetColumnCount() - 1) {
        const size_t i = static_cast<size_t>(hit - 100);
        const int x = Start(m_cols, i, m_cxSplitter) + m_cols[i].nCurSize;
        return CFwRect(x, client.top, x + m_cxSplitter, client.bottom);
    }
    if (hit >= 200 && hit < 200 + GetRowCount() - 1) {
        const size_t i = static_cast<size_t>(hit - 200);
        const int y = Start(m_rows, i, m_cySplitter) + m_rows[i].nCurSize;
        return CFwRect(client.left, y, client.right, y + m_cySplitter);
    }
    return CFwRect();
}

// Where two bars cross, the column bar wins because it is tested first. 0 means no bar.
int CFwSplitterWnd::HitTest(POINT point) const {
    for (int i = 0; i + 1 < GetColumnCount(); ++i) {
        if (BarRect(100 + i).PtInRect(point)) {
            return 100 + i;
        }
    }
    for (int i = 0; i + 1 < GetRowCount(); ++i) {
        if (BarRect(200 + i).PtInRect(point)) {
            return 200 + i;
        }
    }
    return 0;
}

// Inverts the pixels, so the same call again removes the bar. Each draw therefore has to be paired
// with one for the same rectangle.
void CFwSplitterWnd::DrawTracker(const CFwRect& rect) {
    HDC dc = ::GetDC(m_hWnd);
    ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ::ReleaseDC(m_hWnd, dc);
}

void CFwSplitterWnd::StartTracking(int hit, POINT point) {
    m_htTrack = hit;
    m_rectTracker = BarRect(hit);
    // The distance from the press to the bar's corner, so the bar does not jump to the mouse on
    // the first move.
    m_ptTrackOffset = CFwPoint(point.x - m_rectTracker.left, point.y - m_rectTracker.top);
    m_bTracking = TRUE;
    SetCapture();
    DrawTracker(m_rectTracker);
}

void CFwSplitterWnd::StopTracking(BOOL accept) {
    if (!m_bTracking) {
        return;
    }
    // Cleared first, so a nested or repeated call ends at the check above and does not invert the
    // bar a second time.
    m_bTracking = FALSE;
    DrawTracker(m_rectTracker);  // takes it off the screen; an override may still move it
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    if (!accept) {
        return;
    }
    if (m_htTrack >= 100 && m_htTrack < 200) {
        const size_t i = static_cast<size_t>(m_htTrack - 100);
        // The bar's distance from the start of its column is the new width: with the column
        // starting at 107 and the bar dropped at 250 it becomes 143. A bar dragged past the start
        // gives 0. Only this column's ideal size changes, and later ones shift or give way in the
        // layout.
        m_cols[i].nIdealSize = std::max(0, static_cast<int>(m_rectTracker.left) - Start(m_cols, i, m_cxSplitter));
    } else if (m_htTrack >= 200) {
        const size_t i = static_cast<size_t>(m_htTrack - 200);
        m_rows[i].nIdealSize = std::max(0, static_cast<int>(m_rectTracker.top) - Start(m_rows, i, m_cySplitter));
    }
    RecalcLayout();
}

void CFwSplitterWnd::OnLButtonDown(UINT, CFwPoint point) {
    if (m_bTracking) {
        return;
    }
    if (int hit = HitTest(point)) {
        StartTracking(hit, point);
    }
}

void CFwSplitterWnd::OnMouseMove(UINT, CFwPoint point) {
    if (!m_bTracking) {
        return;
    }
    CFwRect client;
    GetClientRect(&client);
    // Takes the bar off at its old place before the rectangle changes.
    DrawTracker(m_rectTracker);
    if (m_htTrack < 200) {
        // Keeps the whole bar inside the client area; the inner max keeps the upper limit from
        // falling below 0 in a very small window.
        const int x = std::clamp(static_cast<int>(point.x - m_ptTrackOffset.x), 0,
                                 std::max(0, static_cast<int>(client.right) - m_cxSplitter));
        m_rectTracker.OffsetRect(x - m_rectTracker.left, 0);
    } else {
        const int y = std::clamp(static_cast<int>(point.y - m_ptTrackOffset.y), 0,
                                 std::max(0, static_cast<int>(client.bottom) - m_cySplitter));
        m_rectTracker.OffsetRect(0, y - m_rectTracker.top);
    }
    DrawTracker(m_rectTracker);
}

void CFwSplitterWnd::OnLButtonUp(UINT, CFwPoint) {
    StopTracking(TRUE);
}

// Reached when the system cancels the mouse mode, for example for a dialog; the sizes stay as they
// were.
void CFwSplitterWnd::OnCancelMode() {
    StopTracking(FALSE);
}

void CFwSplitterWnd::OnKeyDown(UINT ch, UINT, UINT) {
    if (ch == VK_ESCAPE) {
        StopTracking(FALSE);
    } else {
        Default();
    }
}

BOOL CFwSplitterWnd::OnSetCursor(HWND wnd, UINT hit, UINT msg) {
    if (wnd == m_hWnd && hit == HTCLIENT) {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // During a drag the dragged bar decides the shape, whatever lies under the mouse.
        const int bar = m_bTracking ? m_htTrack : HitTest(pt);
        if (bar) {
            ::SetCursor(::LoadCursorA(nullptr, bar < 200 ? MAKEINTRESOURCEA(32644) /* IDC_SIZEWE */
                                                          : MAKEINTRESOURCEA(32645) /* IDC_SIZENS */));
            return TRUE;
        }
    }
    return static_cast<BOOL>(DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(hit, msg)));
}

void CFwSplitterWnd::SetActivePane(int row, int col, CFwWnd* pane) {
    if (!pane) {
        pane = GetPane(row, col);
    }
    if (!pane) {
        return;
    }
    CFwWnd* permanent = CFwWnd::FromHandlePermanent(pane->m_hWnd);
    CFwFrameWnd* frame = FwGetParentFrame(this);
    // A view is activated through the frame, so that the frame knows its active view. Other
    // windows, or a splitter without a frame, just get the focus. The kind check is what makes the
    // cast valid.
    if (frame && permanent && permanent->IsKindOf(FW_RUNTIME_CLASS(CFwView))) {
        frame->SetActiveView(static_cast<CFwView*>(permanent));
    } else {
        pane->SetFocus();
    }
}

CFwWnd* CFwSplitterWnd::GetActivePane(int* row, int* col) {
    HWND candidate = nullptr;
    if (CFwFrameWnd* frame = FwGetParentFrame(this); frame && frame->GetActiveView()) {
        candidate = frame->GetActiveView()->m_hWnd;
    }
    // The frame's active view may lie outside this splitter, so the focus window is tried next. It
    // must be a pane itself: focus in a control inside a pane gives null.
    if (!IsChildPane(candidate, row, col)) {
        candidate = ::GetFocus();
        if (!IsChildPane(candidate, row, col)) {
            return nullptr;
        }
    }
    return CFwWnd::FromHandle(candidate);
}
