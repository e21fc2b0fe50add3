#include "uilib/bars/QxToolBar.h"

#include <algorithm>

#include "framework/FwDockContext.h"
#include "framework/FwFrameWnd.h"
#include "misc/core/ByteStream.h"
#include "uilib/bars/BarBorders.h"
#include "uilib/bars/QxToolBars.h"

FW_IMPLEMENT_DYNCREATE(CQxToolBar, CFwControlBar)

FW_BEGIN_MESSAGE_MAP(CQxToolBar, CFwControlBar)
    FW_ON_WM_CREATE()
    FW_ON_MESSAGE(WM_PAINT, OnPaintBar)
    FW_ON_MESSAGE(WM_ERASEBKGND, OnEraseBar)
    FW_ON_MESSAGE(WM_NCPAINT, OnNcPaintBar)
    FW_ON_MESSAGE(WM_NCHITTEST, OnNcHitTestBar)
    FW_MSG_ENTRY_(WM_LBUTTONDOWN, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnLButtonDownBar)
FW_END_MESSAGE_MAP()

namespace {

// The update object of one button: enabling and checks act on the toolbar
// window; a plain button asked to show a check becomes a check button.
class CQxToolCmdUI : public CFwCmdUI {
public:
    explicit CQxToolCmdUI(CQxToolBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        m_bar.SendToolbarMessage(TWM_ENABLEBUTTON, m_nIndex, on ? 1 : 0);
    }
    void SetCheck(int check) override {
        const LRESULT style = m_bar.SendToolbarMessage(TWM_GETBUTTONSTYLE, m_nIndex);
        if (style == -1)
            return;
        if (!(style & kButtonCheck))
            m_bar.SendToolbarMessage(TWM_SETBUTTONSTYLE, m_nIndex, style | kButtonCheck);
        m_bar.SendToolbarMessage(TWM_CHECKBUTTON, m_nIndex, check);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}

private:
    CQxToolBar& m_bar;
};

}  // namespace

CQxToolBar::CQxToolBar() {
    m_cxLeftBorder = 6;
    m_cxRightBorder = 6;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

BOOL CQxToolBar::Create(DWORD windowStyle, DWORD barStyle) {
    CFwWnd* frame = m_pOwner ? m_pOwner->GetFrame() : nullptr;
    if (!frame)
        return FALSE;
    return CreateBar(0, kToolWindowClass, (windowStyle & 0xFFFF0000) | (barStyle & 0xFFFF), frame, m_nBarId);
}

int CQxToolBar::OnCreate(LPCREATESTRUCT cs) {
    if (CFwControlBar::OnCreate(cs) == -1)
        return -1;
    HFONT font = m_pOwner ? m_pOwner->GetFont() : nullptr;
    SendToolbarMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : ::GetStockObject(DEFAULT_GUI_FONT)), 0);
    UpdateGripper();
    return 0;
}

LRESULT CQxToolBar::SendToolbarMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = PreviousProc();
    if (!m_hWnd || !proc)
        return 0;
    return ::CallWindowProcW(proc, m_hWnd, msg, wParam, lParam);
}

int CQxToolBar::InsertButton(UINT command, std::uint16_t layoutFlags, std::uint16_t style, std::uint16_t state,
                             std::uint16_t triggers, std::uint16_t markMode, std::uint32_t userData, int index) {
    std::uint8_t bytes[kButtonInfoSize];
    PackToolItemInfo(NewButtonInfo(command, layoutFlags, style, state, triggers, markMode, userData), bytes,
                     sizeof bytes);
    const int at = static_cast<int>(
        SendToolbarMessage(TWM_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes)));
    if (at >= 0)
        m_bLayoutDirty = TRUE;
    return at;
}

BOOL CQxToolBar::SetButtonImage(int index, LPCSTR bitmap) {
    ToolImageNames names{1, &bitmap};
    return SendToolbarMessage(TWM_SETBUTTONIMAGES, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&names)) != 0;
}

BOOL CQxToolBar::SetButtonText(int index, const wchar_t* text) {
    const BOOL done =
        SendToolbarMessage(TWM_SETBUTTONTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)) != 0;
    m_bLayoutDirty = TRUE;
    return done;
}

BOOL CQxToolBar::SetButtonSize(SIZE size) {
    if (!SendToolbarMessage(TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&size)))
        return FALSE;
    m_bLayoutDirty = TRUE;
    return TRUE;
}

BOOL CQxToolBar::SetToolbarStyle(DWORD style) {
    if (static_cast<DWORD>(SendToolbarMessage(TWM_GETSTYLE)) == style)
        return TRUE;
    const BOOL done = SendToolbarMessage(TWM_SETSTYLE, 0, static_cast<LPARAM>(style)) != 0;
    m_bLayoutDirty = TRUE;
    return done;
}

BOOL CQxToolBar::CheckCommand(UINT command, int check) {
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        std::uint8_t bytes[kButtonInfoSize];
        if (!SendToolbarMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(bytes)))
            continue;
        const ToolItemInfo info = UnpackToolItemInfo(bytes, sizeof bytes);
        if (info.command == command && !(info.buttonStyle & kButtonCheck))
            SendToolbarMessage(TWM_SETBUTTONSTYLE, static_cast<WPARAM>(i), info.buttonStyle | kButtonCheck);
    }
    return SendToolbarMessage(TWM_CHECKCOMMAND, command, check) != 0;
}

void CQxToolBar::SetFlat(BOOL flat) {
    m_bFlat = flat;
    const DWORD style = static_cast<DWORD>(SendToolbarMessage(TWM_GETSTYLE));
    SetToolbarStyle(flat ? style | kToolStyleFlat | kToolStyleWrapLine : style & ~(kToolStyleFlat | kToolStyleWrapLine));
    UpdateGripper();
}

void CQxToolBar::OnBarStyleChange(DWORD, DWORD) {
    m_bLayoutDirty = TRUE;
    UpdateGripper();
}

void CQxToolBar::UpdateGripper() {
    // A docked flat bar shows a gripper to take it by; a floating one is
    // moved by its caption.
    const BOOL show = m_bFlat && (m_dwStyle & CBRS_ALIGN_ANY) && !IsFloating();
    if (show == m_bGripper)
        return;
    m_bGripper = show;
    m_cxLeftBorder = show ? kGripperWidth : m_cxRightBorder;
    m_bLayoutDirty = TRUE;
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Sizes.

CFwSize CQxToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    return ComputeSize((stretch ? LM_STRETCH : 0) | (horz ? LM_HORZ : 0), -1);
}

CFwSize CQxToolBar::CalcDynamicLayout(int length, DWORD mode) {
    if (m_bControlsFollowDocking && !m_turningControls) {
        m_turningControls = true;
        SetControlsVertical((mode & LM_COMMIT) ? (mode & LM_VERTDOCK) != 0 : (mode & LM_HORZ) == 0);
        m_turningControls = false;
    }
    if (length == -1 && !(mode & (LM_MRUWIDTH | LM_COMMIT)) && (mode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    return ComputeSize(mode, length);
}

CFwSize CQxToolBar::ComputeSize(DWORD mode, int length) {
    if (!m_hWnd)
        return CFwSize(0, 0);
    const BOOL dynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
    CFwRect borders(0, 0, 0, 0);
    CalcInsideRect(borders, (mode & LM_HORZ) != 0);
    const int borderX = -borders.Width(), borderY = -borders.Height();
    ToolLayoutRequest request{kLayoutRow, 0, 0, 0};
    if (m_dwStyle & CBRS_SIZE_FIXED) {
        request = {kLayoutWrap, 0x7FFF, 0, 0};
    } else if (dynamic && (mode & LM_MRUWIDTH)) {
        request = {kLayoutWrap, m_nMRUWidth, 0, 0};
    } else if (dynamic && (mode & LM_HORZDOCK)) {
        request = {kLayoutRow, 0, 0, 0};
    } else if (dynamic && (mode & LM_VERTDOCK)) {
        request = {kLayoutColumn, 0, 0, 0};
    } else if (dynamic && length != -1) {
        const bool across = (mode & LM_LENGTHY) != 0;
        request = {static_cast<std::uint16_t>(kLayoutWrap | (across ? kLayoutAcross : 0)),
                   across ? length - borderY : length - borderX, 0, 0};
    } else if (dynamic && IsFloating()) {
        request = {kLayoutWrap, m_nMRUWidth, 0, 0};
    } else {
        request = {static_cast<std::uint16_t>((mode & LM_HORZ) ? kLayoutRow : kLayoutColumn), 0, 0, 0};
    }
    if (mode & LM_COMMIT)
        request.flags |= kLayoutCommit;
    SendToolbarMessage(TWM_CALCLAYOUT, 0, reinterpret_cast<LPARAM>(&request));
    if ((mode & LM_COMMIT) && dynamic && IsFloating())
        m_nMRUWidth = request.cx;
    if (mode & LM_COMMIT) {
        MoveControlsOntoItems();
        OnItemsPlaced();
    }
    CFwSize size(request.cx + borderX, request.cy + borderY);
    const CFwSize base = CFwControlBar::CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
    size.cx = std::max(size.cx, base.cx);
    size.cy = std::max(size.cy, base.cy);
    return size;
}

void CQxToolBar::RelayoutIfDirty() {
    if (!m_bLayoutDirty || !m_hWnd)
        return;
    m_bLayoutDirty = FALSE;
    DWORD mode = LM_VERTDOCK;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && IsFloating())
        mode = LM_MRUWIDTH | LM_HORZ;
    else if (m_dwStyle & CBRS_ORIENT_HORZ)
        mode = LM_HORZDOCK | LM_HORZ;
    ComputeSize(mode | LM_COMMIT, -1);
}

// Commands, tips and fly-by help.

void CQxToolBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    CQxToolCmdUI state(*this);
    state.m_pOther = this;
    const int count = GetItemCount();
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        std::uint8_t bytes[kButtonInfoSize];
        if (SendToolbarMessage(TWM_GETITEMKIND, static_cast<WPARAM>(i)) != kItemKindButton ||
            !SendToolbarMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(bytes)))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = UnpackToolItemInfo(bytes, sizeof bytes).command;
        if (!state.m_nID)
            continue;
        if (!CFwWnd::OnCmdMsg(state.m_nID, FW_CN_UPDATE_COMMAND_UI, &state, nullptr))
            state.DoUpdate(target, disableIfNoHandler);
    }
    UpdateChildControls(target, disableIfNoHandler);
}

INT_PTR CQxToolBar::OnToolHitTest(CFwPoint point, TOOLINFOA* info) const {
    auto* self = const_cast<CQxToolBar*>(this);
    POINT pt = point;
    const LRESULT index = self->SendToolbarMessage(TWM_HITTEST, 0, reinterpret_cast<LPARAM>(&pt));
    if (index < 0)
        return CFwControlBar::OnToolHitTest(point, info);
    std::uint8_t bytes[kItemInfoSize];
    RECT rect{};
    if (!self->SendToolbarMessage(TWM_GETITEMINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes)) ||
        !self->SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)))
        return -1;
    const ToolItemInfo item = UnpackToolItemInfo(bytes, sizeof bytes);
    if (item.command == 0)
        return -1;
    if (info && info->cbSize >= 40) {
        info->hwnd = m_hWnd;
        info->rect = rect;
        info->uId = item.command;
        info->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return item.command;
}

// Painting and the gripper.

LRESULT CQxToolBar::OnPaintBar(WPARAM, LPARAM) {
    RelayoutIfDirty();
    return Default();  // the toolbar window paints itself
}

LRESULT CQxToolBar::OnEraseBar(WPARAM, LPARAM) { return Default(); }

LRESULT CQxToolBar::OnNcHitTestBar(WPARAM, LPARAM) { return HTCLIENT; }

LRESULT CQxToolBar::OnNcPaintBar(WPARAM wParam, LPARAM lParam) {
    CFwControlBar::OnNcPaint(wParam, lParam);
    if (!m_bGripper)
        return 0;
    if (HDC dc = ::GetWindowDC(m_hWnd)) {
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        ::OffsetRect(&window, -window.left, -window.top);
        DrawGripper(dc, window);
        ::ReleaseDC(m_hWnd, dc);
    }
    return 0;
}

void CQxToolBar::DrawBorders(HDC dc, RECT& rect) {
    std::uint8_t record[72] = {};
    qn::misc::WriteLe32(record, sizeof record);
    BarBorderColours colours{::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                             ::GetSysColor(COLOR_WINDOWFRAME)};
    if (SendToolbarMessage(TWM_GETCOLORS, 0, reinterpret_cast<LPARAM>(record))) {
        const auto slot = [&](int n) { return static_cast<COLORREF>(qn::misc::ReadLe32(record + 8 + 4 * (n - 1))); };
        colours = {slot(3), slot(4), slot(5)};
    }
    DrawBarBorders(dc, rect, m_dwStyle, colours);
}

void CQxToolBar::DrawGripper(HDC dc, const RECT& window) {
    // Two columns of small embossed diagonal strokes, the second shifted by one.
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    SIZE button{24, 24};
    SendToolbarMessage(TWM_GETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&button));
    const int step = (horz ? button.cy : button.cx) < 24 ? 5 : 6;
    const int length = horz ? window.bottom - window.top : window.right - window.left;
    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = ::SelectObject(dc, shadow);
    for (int column = 0; column < 2; ++column) {
        for (int along = 3 + column * step / 2; along + 3 <= length - 2; along += step) {
            const int across = 3 + column * 4;
            const int x = horz ? across : along, y = horz ? along : across;
            ::SelectObject(dc, shadow);
            ::MoveToEx(dc, x + 2, y, nullptr);
            ::LineTo(dc, x - 1, y + 3);
            ::SelectObject(dc, light);
            ::MoveToEx(dc, x + 3, y, nullptr);
            ::LineTo(dc, x, y + 3);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(shadow);
    ::DeleteObject(light);
}

void CQxToolBar::OnLButtonDownBar(UINT, CFwPoint point) {
    // A press beside the buttons (on the gripper or the borders) takes the bar.
    POINT pt = point;
    if (SendToolbarMessage(TWM_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)) < 0 && m_pDockContext) {
        ::ClientToScreen(m_hWnd, &pt);
        m_pDockContext->StartDrag(pt);
        return;
    }
    Default();
}
