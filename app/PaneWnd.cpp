/*
 * Provides a plain child window that shows its label and a fixed second line in the middle.
 * CreatePane registers the class and makes the window hidden, and the owner shows and places it.
 * Screen events are only recorded, and the object ends together with its window.
 */
#include "app/PaneWnd.h"

namespace {
constexpr char kPaneClass[] = "PortacdPane";

// Indexed by pane id, so the order must follow the ids. The size is fixed by kPaneCount: an entry
// left out at the end would be a null pointer.
const wchar_t* const kLabels[CScreenManager::kPaneCount] = {
    L"住所録一覧", L"はがき", L"宛先入力", L"うらサンプル", L"おもてサンプル", L"背景", L"絵や写真",
    L"文章", L"設定画面 8", L"差出人", L"設定画面 10", L"設定画面 11", L"設定画面 12", L"設定画面 13",
};
}  // namespace

const wchar_t* PaneLabel(int id) {
    return id >= 0 && id < CScreenManager::kPaneCount ? kLabels[id] : L"";
}

FW_BEGIN_MESSAGE_MAP(CPaneWnd, CFwWnd)
    FW_ON_WM_PAINT()
FW_END_MESSAGE_MAP()

CPaneWnd::CPaneWnd(int id, const wchar_t* label) : m_nId(id), m_label(label ? label : L"") {}

BOOL CPaneWnd::CreatePane(HWND parent) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kPaneClass;
    if (!FwRegisterClass(&wc))
        return FALSE;
    // The child id is 0x100 plus the pane id, so pane 3 becomes 0x103.
    if (!CreateEx(WS_EX_CLIENTEDGE, kPaneClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 10, 10,
                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x100 + m_nId)))) {
        return FALSE;
    }
    ::SetWindowTextW(m_hWnd, m_label.c_str());
    return TRUE;
}

void CPaneWnd::OnScreenChange(int event, std::intptr_t) {
    ++m_nChangesSeen;
    m_nLastEvent = event;
}

void CPaneWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    std::wstring text = m_label + L"\n(準備中)";
    ::SetBkMode(dc, TRANSPARENT);
    // The former font goes back before EndPaint; a stock font need not be deleted.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    RECT box = rc;
    ::InflateRect(&box, -8, -8);
    ::DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_WORDBREAK);
    ::SelectObject(dc, old);
    ::EndPaint(m_hWnd, &ps);
}

// Panes must be made with new, and nobody may use the pointer once the window is gone.
void CPaneWnd::PostNcDestroy() {
    delete this;
}
