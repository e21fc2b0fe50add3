/*
 * Implements the common behaviour of bars that sit along the edges of a frame window. A bar
 * registers with its dock site on creation and leaves it on destruction. In between, WM_SIZEPARENT
 * makes it cut its strip from a shared rectangle, so bars handled earlier get the outer places.
 * The border insets feed both the computed size and the non-client area. Idle messages refresh
 * child controls through command routing, while mouse messages and two timers drive the fly-by
 * text, whose current owner is recorded in the thread state.
 */
#include "framework/FwControlBar.h"

#include <algorithm>

#include "framework/FwDockBar.h"
#include "framework/FwDockContext.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwMiniDockFrameWnd.h"
#include "framework/FwState.h"

FW_IMPLEMENT_DYNAMIC(CFwControlBar, CFwWnd)

FW_BEGIN_MESSAGE_MAP(CFwControlBar, CFwWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_TIMER()
    FW_ON_WM_PAINT()
    FW_ON_WM_DESTROY()
    FW_ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    FW_ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    FW_ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    FW_ON_MESSAGE(WM_NCPAINT, OnNcPaint)
FW_END_MESSAGE_MAP()

namespace {

// Delay before the first text appears; once text is showing, moving to another item switches it at
// once.
constexpr UINT kFlyByShowMs = 300;
// Grace time after leaving an item, so that crossing a gap between two items does not make the
// text flicker.
constexpr UINT kFlyByClearMs = 200;

// Update object for a child control: enable, check and text act on the window.
class ChildCmdUI : public CFwCmdUI {};

// Runs one command update for one child. lParam points to the target and flag pair on the stack of
// FwUpdateDialogControls, so it is valid only during the call.
BOOL CALLBACK UpdateChild(HWND child, LPARAM lParam) {
    auto* args = reinterpret_cast<std::pair<CFwCmdTarget*, BOOL>*>(lParam);
    const int id = ::GetDlgCtrlID(child);
    // GetDlgCtrlID returns 0 on failure and command IDs are 16 bits wide, so other values have no
    // command to ask about.
    if (id <= 0 || id > 0xFFFF) {
        return TRUE;
    }
    // Static text has no command behind it.
    char cls[16] = {};
    ::GetClassNameA(child, cls, static_cast<int>(sizeof cls));
    if (::lstrcmpiA(cls, "Static") == 0) {
        return TRUE;
    }
    CFwWnd wrapper(child);
    wrapper.m_nFlags |= FW_WNDF_TEMPORARY;  // borrowed handle
    ChildCmdUI state;
    state.m_nID = static_cast<UINT>(id);
    state.m_pOther = &wrapper;
    // Push buttons without a handler are disabled only when asked; other
    // controls stay as they are when nobody answers.
    DWORD type = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) & 0x0F;
    // Check boxes, radio buttons and group boxes also have the class Button; the type in the low
    // four style bits tells push buttons from them.
    BOOL isButton = ::lstrcmpiA(cls, "Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    state.DoUpdate(args->first, args->second && isButton);
    // Clears the borrowed handle so that the wrapper's destructor finds no window to act on.
    wrapper.m_hWnd = nullptr;
    return TRUE;
}

}  // namespace

void FwUpdateDialogControls(CFwWnd* parent, CFwCmdTarget* target, BOOL disableIfNoHandler) {
    if (!parent || !parent->m_hWnd || !target) {
        return;
    }
    std::pair<CFwCmdTarget*, BOOL> args{target, disableIfNoHandler};
    // Visits direct children only. The next sibling is read from the child after its update, so a
    // handler that destroyed the child would end the walk early.
    for (HWND child = ::GetWindow(parent->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UpdateChild(child, reinterpret_cast<LPARAM>(&args));
    }
}

CFwControlBar::CFwControlBar() = default;

// OnDestroy nulls both dock pointers, so the removals here matter only for a bar still registered
// without having gone through it. The dock context is owned by the bar.
CFwControlBar::~CFwControlBar() {
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
    }
    if (m_pDockBar) {
        m_pDockBar->RemoveBar(this);
    }
    delete m_pDockContext;
}

BOOL CFwControlBar::CreateBar(DWORD exStyle, LPCSTR className, DWORD style, CFwWnd* parent, UINT id,
                              DWORD controlStyle) {
    // Splits style in two: 0x10002000 stores 0x2000 as the bar style and passes 0x10000000 to the
    // window. Low window style bits must therefore come in controlStyle. The assignment precedes
    // CreateEx because OnCreate already reads m_dwStyle.
    m_dwStyle = style & 0xFFFF;
    const DWORD windowStyle = (style & 0xFFFF0000) | WS_CHILD | controlStyle;
    return CreateEx(exStyle, className, nullptr, windowStyle, CFwRect(0, 0, 0, 0), parent, id);
}

int CFwControlBar::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1) {
        return -1;
    }
    m_nFlags |= FW_WNDF_IDLEUPDATE;
    if (m_dwStyle & CBRS_TOOLTIPS) {
        EnableToolTips(TRUE);
    }
    // A dock site that was set before creation is kept; the parent frame is only the fallback.
    if (!m_pDockSite) {
        m_pDockSite = FwGetParentFrame(this);
    }
    if (m_pDockSite) {
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CFwControlBar::SetBarStyle(DWORD style) {
    if (m_dwStyle != style) {
        DWORD old = m_dwStyle;
        m_dwStyle = style;
        // The XOR leaves the tooltip bit set only if it changed. Before the window exists nothing
        // is done, since OnCreate applies the flag.
        if (m_hWnd && ((old ^ style) & CBRS_TOOLTIPS)) {
            EnableToolTips((style & CBRS_TOOLTIPS) ? TRUE : FALSE);
        }
        OnBarStyleChange(old, style);
    }
}

void CFwControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CFwControlBar::EnableDocking(DWORD sides) {
    m_dwDockStyle = sides & CBRS_ALIGN_ANY;
    // The context is created once and kept, even if a later call passes no sides.
    if (m_dwDockStyle && !m_pDockContext) {
        m_pDockContext = new CFwDockContext(this);
    }
}

// A floating bar without the vertical flag counts as horizontal.
BOOL CFwControlBar::IsHorz() const {
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (IsFloating() && !(m_dwStyle & CBRS_ORIENT_VERT));
}

BOOL CFwControlBar::IsVisible() const {
    // Tests the bar's own WS_VISIBLE bit, unlike IsWindowVisible, so a bar still takes part in
    // layout while its frame is hidden.
    return m_hWnd && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The nearest frame above the bar decides: if it is not a mini frame the result is null, and the
// search goes no higher. Parents without a permanent object are skipped.
CFwFrameWnd* CFwControlBar::GetMiniFrame() const {
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        CFwWnd* wnd = CFwWnd::FromHandlePermanent(h);
        if (wnd && wnd->IsKindOf(FW_RUNTIME_CLASS(CFwFrameWnd))) {
            auto* frame = static_cast<CFwFrameWnd*>(wnd);
            return frame->IsMiniFrame() ? frame : nullptr;
        }
    }
    return nullptr;
}

// Does not clamp: a rectangle smaller than the borders comes out inverted. CalcFixedLayout relies
// on this, and OnNcCalcSize corrects it.
void CFwControlBar::CalcInsideRect(RECT& rect, BOOL horz) const {
    if (horz) {
        rect.left += m_cxLeftBorder;
        rect.right -= m_cxRightBorder;
        rect.top += m_cyTopBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // A vertical bar turns its left/right borders to the top and bottom.
        rect.left += m_cyTopBorder;
        rect.right -= m_cyBottomBorder;
        rect.top += m_cxLeftBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// The result is relative to the top-left corner of the bar's window, not of its client area.
void CFwControlBar::GetInsideRect(RECT& rect) const {
    ::GetWindowRect(m_hWnd, &rect);
    ::OffsetRect(&rect, -rect.left, -rect.top);
    CalcInsideRect(rect, IsHorz());
}

CFwSize CFwControlBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    CFwRect empty(0, 0, 0, 0);
    CalcInsideRect(empty, horz);
    // Insetting an empty rectangle gives the negated border total: left 6 and right 2 yield a
    // width of -8, so cx is 8.
    CFwSize size(-empty.Width(), -empty.Height());
    if (stretch) {
        if (horz) {
            // Stands for "as long as possible"; OnSizeParent cuts it down to the room available.
            size.cx = 32767;
        } else {
            size.cy = 32767;
        }
    }
    return size;
}

// The base ignores the length and uses only the stretch and orientation bits of mode.
CFwSize CFwControlBar::CalcDynamicLayout(int, DWORD mode) {
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

DWORD CFwControlBar::GetDockedLayoutMode() const {
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && IsFloating()) {
        return LM_HORZ | LM_MRUWIDTH;
    }
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        return LM_HORZ | LM_HORZDOCK;
    }
    return LM_VERTDOCK;
}

// Works in two modes: with a null hdwp it only measures and adds to sizeTotal, otherwise it queues
// the move. Both shrink layout->rect for the next bar. In a 400 by 300 area, a stretched top bar
// 30 high gets 400 by 30 and leaves the top at 30. Hidden or unaligned bars take no space.
LRESULT CFwControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<FwSizeParentLayout*>(lParam);
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (!layout || !IsVisible() || !align) {
        return 0;
    }
    // Set only around the CalcDynamicLayout call, so that an override can tell measuring from real
    // placement.
    m_bLayoutQuery = layout->hdwp == nullptr;
    const DWORD mode = GetDockedLayoutMode() | (layout->bStretch ? LM_STRETCH : 0);
    CFwSize size = CalcDynamicLayout(-1, mode);
    m_bLayoutQuery = FALSE;
    CFwRect avail(layout->rect);
    // The inner max keeps the size from going negative when earlier bars have used up the area.
    size.cx = std::min<LONG>(size.cx, std::max(0, avail.Width()));
    size.cy = std::min<LONG>(size.cy, std::max(0, avail.Height()));
    CFwRect place = avail;
    if (align & CBRS_ALIGN_TOP) {
        place.bottom = place.top + size.cy;
        layout->rect.top += size.cy;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        place.top = place.bottom - size.cy;
        layout->rect.bottom -= size.cy;
    } else if (align & CBRS_ALIGN_LEFT) {
        place.right = place.left + size.cx;
        layout->rect.left += size.cx;
    } else {
        place.left = place.right - size.cx;
        layout->rect.right -= size.cx;
    }
    // Without stretching, the strip is still taken off across its full length, but the window
    // covers only the bar's own length.
    if (!layout->bStretch) {
        if (align & CBRS_ORIENT_HORZ) {
            place.right = place.left + size.cx;
        } else {
            place.bottom = place.top + size.cy;
        }
    }
    if (layout->hdwp) {
        // DeferWindowPos may return a different handle, so it must be stored for the next bar.
        // SWP_FRAMECHANGED forces WM_NCCALCSIZE even at an unchanged size, which applies the
        // borders again.
        layout->hdwp = ::DeferWindowPos(layout->hdwp, m_hWnd, nullptr, place.left, place.top, place.Width(),
                                        place.Height(), SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
    } else {
        // Only thickness is summed: width for left and right bars, height for top and bottom ones.
        layout->sizeTotal.cx += (align & CBRS_ORIENT_VERT) ? size.cx : 0;
        layout->sizeTotal.cy += (align & CBRS_ORIENT_HORZ) ? size.cy : 0;
    }
    return 0;
}

LRESULT CFwControlBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the proposed
    // window; otherwise it is a plain RECT.
    if (wParam) {
        rect = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
    }
    CFwRect inside(*rect);
    CalcInsideRect(inside, IsHorz());
    // CreateBar starts with an empty window, where any border would turn the client area inside
    // out.
    if (inside.right < inside.left) {
        inside.right = inside.left;
    }
    if (inside.bottom < inside.top) {
        inside.bottom = inside.top;
    }
    *rect = inside;
    return result;
}

LRESULT CFwControlBar::OnNcPaint(WPARAM, LPARAM) {
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc) {
        return 0;
    }
    CFwRect window;
    ::GetWindowRect(m_hWnd, &window);
    CFwRect client;
    ::GetClientRect(m_hWnd, &client);
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&client.left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&client.right));
    // A window DC has its origin at the window's corner. The client rectangle must be shifted
    // first, because the next line zeroes the offsets used here.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    ::FillRect(dc, &window, ::GetSysColorBrush(COLOR_BTNFACE));
    DrawBorders(dc, window);
    ::ReleaseDC(m_hWnd, dc);
    return 0;
}

// Each line drawn shrinks rect, so later edges start inside earlier ones and the caller gets back
// what remains. With left and top borders, 0,0,100,30 becomes 1,1,100,30.
void CFwControlBar::DrawBorders(HDC dc, RECT& rect) {
    HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        RECT r{rect.left, rect.top, rect.left + 1, rect.bottom};
        ::FillRect(dc, &r, shadow);
        rect.left += 1;
    }
    if (m_dwStyle & CBRS_BORDER_TOP) {
        RECT r{rect.left, rect.top, rect.right, rect.top + 1};
        ::FillRect(dc, &r, shadow);
        rect.top += 1;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        RECT r{rect.right - 1, rect.top, rect.right, rect.bottom};
        ::FillRect(dc, &r, shadow);
        rect.right -= 1;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        RECT r{rect.left, rect.bottom - 1, rect.right, rect.bottom};
        ::FillRect(dc, &r, shadow);
        rect.bottom -= 1;
    }
}

void CFwControlBar::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    DoPaint(dc);
    ::EndPaint(m_hWnd, &ps);
}

void CFwControlBar::DoPaint(HDC dc) {
    CFwRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

// wParam carries the flag for disabling controls without a handler. Hidden bars are skipped to
// save the routing work.
LRESULT CFwControlBar::OnIdleUpdate(WPARAM wParam, LPARAM) {
    if (!IsVisible()) {
        return 0;
    }
    CFwFrameWnd* target = m_pDockSite ? m_pDockSite : FwGetParentFrame(this);
    // An MDI child's commands answer through the main frame's routing.
    if (target) {
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    }
    return 0;
}

void CFwControlBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateChildControls(target, disableIfNoHandler);
}

void CFwControlBar::UpdateChildControls(CFwCmdTarget* target, BOOL disableIfNoHandler) {
    FwUpdateDialogControls(this, target, disableIfNoHandler);
}

BOOL CFwControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (CFwWnd::OnNotify(wParam, lParam, result)) {
        return TRUE;
    }
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Tooltip text requests go to the top-level frame, in both the ANSI and Unicode forms; other
    // unhandled notifications are left to the caller.
    if (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) {
        if (CFwFrameWnd* frame = FwGetTopLevelFrame(this)) {
            *result = frame->SendMessage(WM_NOTIFY, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CFwControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CFwWnd::OnCommand(wParam, lParam)) {
        return TRUE;
    }
    CFwFrameWnd* frame = FwGetTopLevelFrame(this);
    // A bar that is itself the top-level frame would otherwise send the command back to itself
    // without end. After forwarding, the command counts as handled whether or not the frame acted
    // on it.
    if (frame && frame != static_cast<CFwWnd*>(this)) {
        frame->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Fly-by status

BOOL CFwControlBar::PreTranslateMessage(MSG* msg) {
    if (CFwWnd::PreTranslateMessage(msg)) {
        return TRUE;
    }
    const UINT m = msg->message;
    const BOOL mouse = (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
    if (!mouse || !m_hWnd) {
        return FALSE;
    }
    // Without the fly-by style, left button presses and releases still pass, so pressing an item
    // shows its text.
    if (!(m_dwStyle & CBRS_FLYBY) && m != WM_LBUTTONDOWN && m != WM_LBUTTONUP) {
        return FALSE;
    }
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) {
        return FALSE;
    }
    // The casts to short keep negative coordinates, as found on a monitor to the left of the
    // primary one.
    POINT pt{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    // Non-client mouse messages carry screen coordinates, while client ones are relative to the
    // window that received them.
    if (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) {
        ::ScreenToClient(m_hWnd, &pt);
    } else if (msg->hwnd != m_hWnd) {
        ::MapWindowPoints(msg->hwnd, m_hWnd, &pt, 1);
    }
    CFwRect client;
    GetClientRect(&client);
    INT_PTR hit = client.PtInRect(pt) ? OnToolHitTest(CFwPoint(pt), nullptr) : -1;
    // 0 counts as no hit, since SetStatusText shows only positive IDs.
    if (hit == 0) {
        hit = -1;
    }
    FwThreadState* ts = FwGetThreadState();
    const BOOL showing = ts->m_nLastStatus != 0 && ts->m_pLastStatus == this;
    const BOOL leftDown = (::GetKeyState(VK_LBUTTON) < 0) || m == WM_LBUTTONDOWN;
    // Example: entering item 101 starts the 300 ms timer, which then shows 101. Moving on to 102
    // switches at once, because text is showing. Leaving starts the 200 ms clear timer, and
    // returning in time cancels it here.
    if (hit >= 0) {
        KillTimer(FW_IDT_FLYBY_CLEAR);
        if (m == WM_LBUTTONUP) {
            SetStatusText(-1);
            SetTimer(FW_IDT_FLYBY_CLEAR, kFlyByClearMs);
        } else if (showing || leftDown) {
            if (hit != m_nFlyByHit || !showing) {
                SetStatusText(hit);
            }
        } else if (hit != m_nFlyByHit) {
            SetTimer(FW_IDT_FLYBY_SHOW, kFlyByShowMs);
        }
    } else {
        KillTimer(FW_IDT_FLYBY_SHOW);
        // While the left button is held, the text stays even if the pointer leaves the item.
        if (showing && !leftDown) {
            SetTimer(FW_IDT_FLYBY_CLEAR, kFlyByClearMs);
        }
    }
    // Stored last because the tests above compare with the previous hit. FALSE lets the message go
    // on to its window, as it is only observed here.
    m_nFlyByHit = hit;
    return FALSE;
}

// Both fly-by timers are one-shot and check m_nFlyByHit again, since the pointer may have moved
// after they were set.
void CFwControlBar::OnTimer(UINT_PTR id) {
    if (id == FW_IDT_FLYBY_SHOW) {
        KillTimer(FW_IDT_FLYBY_SHOW);
        if (m_nFlyByHit > 0) {
            SetStatusText(m_nFlyByHit);
        }
        return;
    }
    if (id == FW_IDT_FLYBY_CLEAR) {
        KillTimer(FW_IDT_FLYBY_CLEAR);
        if (m_nFlyByHit <= 0) {
            SetStatusText(-1);
        }
        return;
    }
    Default();
}

void CFwControlBar::SetStatusText(INT_PTR id) {
    CFwFrameWnd* frame = FwGetTopLevelFrame(this);
    FwThreadState* ts = FwGetThreadState();
    if (id > 0) {
        ts->m_nLastStatus = static_cast<UINT>(id);
        ts->m_pLastStatus = this;
        if (frame) {
            frame->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(id));
        }
    } else {
        // The shared record is cleared only by the bar that owns it, so another bar's text stays
        // recorded; the frame is told to pop its message in either case.
        if (ts->m_pLastStatus == this) {
            ts->m_nLastStatus = 0;
            ts->m_pLastStatus = nullptr;
        }
        if (frame) {
            frame->SendMessage(WM_POPMESSAGESTRING, FW_IDS_IDLEMESSAGE);
        }
    }
}

// ---------------------------------------------------------------------------

void CFwControlBar::OnDestroy() {
    // The thread state outlives the bar, so it must not keep a pointer to it.
    FwThreadState* ts = FwGetThreadState();
    if (ts->m_pLastStatus == this) {
        ts->m_pLastStatus = nullptr;
        ts->m_nLastStatus = 0;
    }
    if (m_pDockBar) {
        m_pDockBar->RemoveBar(this);
        m_pDockBar = nullptr;
    }
    // The site is nulled after removal so that the destructor does not unregister a second time.
    // The delayed layout lets the remaining bars take up the freed space.
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite->DelayRecalcLayout();
        m_pDockSite = nullptr;
    }
    Default();
}

BOOL CFwControlBar::DestroyWindow() {
    return CFwWnd::DestroyWindow();
}

void CFwControlBar::PostNcDestroy() {
    // Auto-deleted bars must be allocated with new, and nothing may touch the object after this
    // call.
    if (m_bAutoDelete) {
        delete this;
    }
}
