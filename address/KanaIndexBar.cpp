#include "address/KanaIndexBar.h"

#include <commctrl.h>

#include "addressbook/Adl.h"

namespace {

constexpr UINT kTabsId = 10200;
const wchar_t* const kCaptions[CKanaIndexBar::kTabCount] = {L"全", L"あ", L"か", L"さ", L"た", L"な", L"は",
                                                             L"ま", L"や", L"ら", L"わ", L"AB", L"他"};

}  // namespace

FW_BEGIN_MESSAGE_MAP(CKanaIndexBar, CFwWnd)
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

namespace {
// The list window's bar; the engine's callback carries no context.
CKanaIndexBar* g_shownBar = nullptr;
}  // namespace

bool CKanaIndexBar::Create(CFwWnd* parent, int width)
{
    if (!CreateEx(0, nullptr, "KanaIndexBar", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, width, 24}, parent,
                  0))
        return false;
    m_tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0,
                             width, 24, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabsId)),
                             GetModuleHandleW(nullptr), nullptr);
    if (!m_tabs)
        return false;
    SendMessageW(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (int i = 0; i < kTabCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kCaptions[i]);
        SendMessageW(m_tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // One row of tabs, without the page area below it.
    RECT row{};
    SendMessageW(m_tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    m_height = row.bottom + 2;
    ::MoveWindow(m_hWnd, 0, 0, width, m_height, FALSE);
    SyncWithEngine();
    g_shownBar = this;
    return true;
}

void CKanaIndexBar::OnDestroy()
{
    if (g_shownBar == this)
        g_shownBar = nullptr;
    Default();
}

void ADL_API CKanaIndexBar::IndexBarCallback(int row)
{
    if (g_shownBar && g_shownBar->m_tabs)
        g_shownBar->SelectTab(row);
}

void CKanaIndexBar::SyncWithEngine()
{
    SelectTab(ADL_GetIndexAbstractStatus());
}

void CKanaIndexBar::SelectTab(int row)
{
    m_ready = false;
    SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(row >= 0 && row < kTabCount ? row : 0), 0);
    m_ready = true;
}

void CKanaIndexBar::OnSize(UINT, int cx, int cy)
{
    Default();
    if (m_tabs)
        ::MoveWindow(m_tabs, 0, 0, cx, cy + 4, TRUE);
}

BOOL CKanaIndexBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kTabsId && header->code == TCN_SELCHANGE) {
        const int tab = static_cast<int>(SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0));
        if (m_ready && tab >= 0 && tab < kTabCount) {
            HWND frame = ::GetAncestor(m_hWnd, GA_ROOT);
            ::SendMessageW(frame, WM_COMMAND, kFirstCommand + static_cast<UINT>(tab), 0);
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        if (result)
            *result = 0;
        return TRUE;
    }
    return CFwWnd::OnNotify(wParam, lParam, result);
}
