/*
 * Paints a centred label on the plain window background and records the change events it receives.
 * PreCreateWindow registers the window class first, because the framework creates the window from
 * that name. The creator sets m_nId beforehand, since painting looks the label up by it. The
 * destructor takes the object out of the pane table, which holds bare pointers.
 */
#include "services/panes/PaneWnd.h"

#include <string>

#include "framework/FwWindowText.h"

namespace {
constexpr char kPaneClass[] = "PortacdPane";

// Indexed directly by pane id, so the order of the entries must follow the ids.
const wchar_t* const kLabels[CScreenManager::kPaneCount] = {
    L"住所録一覧", L"はがき", L"宛先入力", L"うらサンプル", L"おもてサンプル", L"背景", L"絵や写真",
    L"文章", L"設定画面 8", L"差出人", L"設定画面 10", L"印刷プレビュー", L"一覧印刷", L"一覧印刷の設定",
};
}  // namespace

const wchar_t* PaneLabel(int id) {
    return id >= 0 && id < CScreenManager::kPaneCount ? kLabels[id] : L"";
}

FW_IMPLEMENT_DYNCREATE(CPaneWnd, CFwView)

FW_BEGIN_MESSAGE_MAP(CPaneWnd, CFwView)
    FW_ON_WM_ERASEBKGND()
FW_END_MESSAGE_MAP()

CPaneWnd::CPaneWnd() = default;

CPaneWnd::~CPaneWnd() {
    // A pane leaves the table with its window, so no one calls a dead pane.
    if (CScreenManager* table = GetScreenManager())
        table->ForgetPane(this);
}

bool RegisterPaneWindowClass(const char* name) {
    const FwWideName wideName(name);
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // A system colour stands in for a brush when 1 is added, which keeps colour 0 apart from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = wideName.Get();
    return FwRegisterClass(&wc) != FALSE;
}

BOOL CPaneWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // One named class, so that a look at the window tree finds the placeholders.
    if (!RegisterPaneWindowClass(kPaneClass))
        return FALSE;
    cs.lpszClass = kPaneClass;
    return CFwView::PreCreateWindow(cs);
}

void CPaneWnd::OnScreenChange(int event, std::intptr_t) {
    ++m_nChangesSeen;
    m_nLastEvent = event;
}

BOOL CPaneWnd::OnEraseBkgnd(HDC dc) {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    // TRUE tells Windows that the background is done, so the class brush is not used as well.
    return TRUE;
}

void CPaneWnd::PaintView(HDC dc) {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    std::wstring text = std::wstring(PaneLabel(m_nId)) + L"\n(準備中)";
    ::SetBkMode(dc, TRANSPARENT);
    // The stock font needs no deleting, but the font selected before has to go back into the DC
    // afterwards.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    RECT box = rc;
    ::InflateRect(&box, -8, -8);
    ::DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_WORDBREAK);
    ::SelectObject(dc, old);
}
