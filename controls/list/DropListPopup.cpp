#include "controls/list/DropListPopup.h"

#include "controls/list/ListMessages.h"
#include "controls/list/PopupWindow.h"
#include "uilib/accessibility/AccessibilityEvents.h"

namespace {
const wchar_t kPopupClass[] = L"QxDropListPopup";
}  // namespace

CQxDropListPopup::CQxDropListPopup(IQxDropListPopupOwner& owner) : m_owner(owner) { m_engine.SetOwner(this); }

CQxDropListPopup::~CQxDropListPopup() {
    m_engine.SetOwner(nullptr);
    Destroy();
    if (m_font)
        ::DeleteObject(m_font);
}

void CQxDropListPopup::TakeFontOf(HFONT source) {
    LOGFONTW font{};
    if (!source || ::GetObjectW(source, sizeof font, &font) != sizeof font)
        return;
    // The face alone chooses the font, whatever family the dialog's font claims.
    font.lfPitchAndFamily = 0;
    HFONT made = ::CreateFontIndirectW(&font);
    if (!made)
        return;
    m_engine.SetFont(made);
    if (m_font)
        ::DeleteObject(m_font);
    m_font = made;
}

bool CQxDropListPopup::Create() {
    if (m_hwnd)
        return true;
    // Saved bits: the dialog under the list is not repainted when it closes.
    HWND hwnd = CreatePopupWindow(kPopupClass, CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW, false,
                                  &PopupWindowProc<CQxDropListPopup>, this);
    return hwnd != nullptr;
}

void CQxDropListPopup::ShowAt(const RECT& screen) {
    if (!Create())
        return;
    ::SetWindowPos(m_hwnd, HWND_TOPMOST, screen.left, screen.top, screen.right - screen.left,
                   screen.bottom - screen.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CQxDropListPopup::Hide() {
    if (m_hwnd)
        ::ShowWindow(m_hwnd, SW_HIDE);
}

void CQxDropListPopup::Destroy() {
    if (m_hwnd && ::IsWindow(m_hwnd))
        ::DestroyWindow(m_hwnd);
}

void CQxDropListPopup::Attach(HWND hwnd) {
    m_hwnd = hwnd;
    m_engine.SetWindow(hwnd);
}

bool CQxDropListPopup::PressScrollBar(POINT point) {
    HWND bar = m_engine.VerticalBar();
    if (!bar)
        return false;
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    if (point.x < client.right - ::GetSystemMetrics(SM_CXVSCROLL) || !::PtInRect(&client, point))
        return false;
    ::MapWindowPoints(m_hwnd, bar, &point, 1);
    ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    return true;
}

void CQxDropListPopup::ButtonDown(POINT point, bool doubleClick) {
    if (PressScrollBar(point))
        return;
    if (doubleClick)
        m_engine.DoubleClick(point);
    else
        m_engine.ButtonDown(point);
}

void CQxDropListPopup::ButtonUp(POINT point) { m_engine.ButtonUp(point); }

void CQxDropListPopup::Move(POINT point, WPARAM keys) {
    HWND bar = m_engine.VerticalBar();
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    if (bar && ::PtInRect(&client, point) && point.x >= client.right - ::GetSystemMetrics(SM_CXVSCROLL)) {
        ::MapWindowPoints(m_hwnd, bar, &point, 1);
        ::PostMessageW(bar, WM_MOUSEMOVE, keys, MAKELPARAM(point.x, point.y));
        return;
    }
    m_engine.Move(point, (keys & MK_LBUTTON) != 0);
}

LRESULT CQxDropListPopup::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        m_engine.FitScrollBar();
        m_engine.Resize();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hwnd, &ps);
        m_engine.Paint(dc, ps.rcPaint);
        ::EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // Input that reaches the popup itself (no capture held) is handled as
    // if the owner had passed it on.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(PointFromLParam(lParam), msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        Move(PointFromLParam(lParam), wParam);
        return 0;
    case WM_VSCROLL:
        if (LOWORD(wParam) == SB_ENDSCROLL) {
            if (m_owner.OwnerWindow())
                ::SetCapture(m_owner.OwnerWindow());
        } else {
            m_engine.VScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        }
        return 0;
    case WM_TIMER:
        m_engine.Timer(wParam);
        return 0;
    case CQxListScrollBars::kMsgRepaint:
        m_engine.RepaintBars();
        return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IQxPopupCells&>(*this), m_hwnd, wParam, lParam);
    case WM_NCDESTROY: {
        DisconnectAccessible(m_accessible);
        HWND hwnd = m_hwnd;
        m_engine.SetWindow(nullptr);
        m_hwnd = nullptr;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    default:
        return ::DefWindowProcW(m_hwnd, msg, wParam, lParam);
    }
}

void CQxDropListPopup::OnEngineEnter(bool) { m_owner.OnPopupEnter(); }
void CQxDropListPopup::OnEngineEscape() { m_owner.OnPopupEscape(); }
void CQxDropListPopup::OnEngineKeyMove(int oldPosition, int newPosition) {
    m_owner.OnPopupKeyMove(oldPosition, newPosition);
}
void CQxDropListPopup::OnEngineCloseAndTake() { m_owner.OnPopupTake(); }
bool CQxDropListPopup::MoreRowsThanShown() const { return m_owner.PopupShowsFewerRows(); }

void CQxDropListPopup::OnEngineCurrentChanged(int position) {
    if (!m_hwnd)
        return;
    CallNotifyWinEvent(EVENT_OBJECT_SELECTION, m_hwnd, OBJID_CLIENT, position + 1);
    CallNotifyWinEvent(EVENT_OBJECT_FOCUS, m_hwnd, OBJID_CLIENT, position + 1);
}

bool CQxDropListPopup::CellRect(int index, RECT& rc) const {
    const CQxListLayout& layout = m_engine.Layout();
    if (!layout.HasCells() || index < 0 || index >= m_engine.Count())
        return false;
    RECT first = layout.CellRect(0);
    int dy = (index - m_engine.Top()) * layout.RowHeight();
    rc = {first.left, first.top + dy, first.right, first.bottom + dy};
    return true;
}

bool CQxDropListPopup::CellShown(int index) const {
    return m_engine.Layout().VisibleOffset(index, m_engine.Count()) >= 0;
}

void CQxDropListPopup::SelectCell(int index) {
    int old = m_engine.CurrentIndex();
    m_engine.ShowHighlight(true);
    m_engine.SetCurrentIndex(index);
    m_owner.OnPopupKeyMove(old, index);
}

void CQxDropListPopup::ChooseCell(int index) {
    SelectCell(index);
    m_owner.OnPopupTake();
}
