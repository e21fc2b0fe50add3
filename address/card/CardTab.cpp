#include "address/card/CardTab.h"

#include <commctrl.h>

#include <string>

#include "address/card/CardChild.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardPageTable.h"
#include "uilib/controls/QxControlClass.h"

namespace {

struct TabPage {
    int templateId;
    const wchar_t* label;
};
constexpr TabPage kTabs[CCardTab::kTabCount] = {
    {1023, L"住所"}, {1017, L"連絡先"}, {1042, L"個人"}, {1022, L"グループ"}, {1016, L"送受"}, {1030, L"フリー"},
};

int g_currentIndex = 0;

}  // namespace

bool IsCtrlTab(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0;
}

CCardTab::CCardTab() { m_wDialogOptions |= kDialogNoWindowless; }

CCardTab::~CCardTab() = default;

int CCardTab::PageOfTab(int index)
{
    return index >= 0 && index < kTabCount ? kTabs[index].templateId : 0;
}

int CCardTab::CurrentIndex() { return g_currentIndex; }

bool CCardTab::CreateTab(CCardEntryHost* container, int fontSize)
{
    m_container = container;
    m_fontSize = fontSize;
    InitCommonControlClasses(ICC_TAB_CLASSES);
    if (fontSize != 9)
        SetFontSizeOverride(static_cast<WORD>(fontSize));
    return Create(static_cast<UINT>(kTemplateId), container) != FALSE;
}

BOOL CCardTab::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    BuildTabs();
    HWND tabs = ::GetDlgItem(m_hWnd, kTabControl);
    ::SetWindowLongPtrW(tabs, GWL_STYLE, ::GetWindowLongPtrW(tabs, GWL_STYLE) | WS_CLIPSIBLINGS);
    TabCtrl_SetCurSel(tabs, g_currentIndex);
    // The pages stand below the strip of tabs, inside the tab control's frame.
    RECT control{};
    ::GetWindowRect(tabs, &control);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&control), 2);
    RECT first{};
    TabCtrl_GetItemRect(tabs, 0, &first);
    m_origin = {control.left + 1, control.top + first.bottom + 1};
    ShowPage(g_currentIndex, false);
    return FALSE;
}

void CCardTab::BuildTabs()
{
    HWND tabs = ::GetDlgItem(m_hWnd, kTabControl);
    TabCtrl_DeleteAllItems(tabs);
    for (int i = 0; i < kTabCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabs[i].label);
        ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void CCardTab::ShowPage(int index, bool takeFocus)
{
    if (index < 0 || index >= kTabCount || !m_container)
        return;
    if (index != m_shownIndex || !m_page) {
        m_switching = true;
        g_currentIndex = index;
        // The page going writes what was typed into it.
        if (m_page && m_page->m_hWnd)
            m_page->DestroyWindow();
        m_page.reset();
        m_shownIndex = index;
        std::unique_ptr<CCardChild> page = CreateCardPage(kTabs[index].templateId);
        page->SetOwningTab(this, this);
        page->SetFontSize(m_fontSize);
        if (page->CreatePage(kTabs[index].templateId, m_container)) {
            ::SetWindowPos(page->m_hWnd, HWND_TOP, m_origin.x, m_origin.y, 0, 0,
                           SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_HIDEWINDOW);
            m_page = std::move(page);
        }
        m_switching = false;
    }
    HWND tabs = ::GetDlgItem(m_hWnd, kTabControl);
    if (TabCtrl_GetCurSel(tabs) != index)
        TabCtrl_SetCurSel(tabs, index);
    if (!m_page)
        return;
    LoadRecord(m_container->RecordId());
    ::ShowWindow(m_page->m_hWnd, SW_SHOWNA);
    HWND focus = ::GetFocus();
    if (takeFocus && !(focus && ::IsChild(m_hWnd, focus) && focus != tabs)) {
        if (HWND first = ::GetNextDlgTabItem(m_page->m_hWnd, nullptr, FALSE))
            ::SetFocus(first);
    }
}

bool CCardTab::LoadRecord(int rid)
{
    if (m_switching || !m_page || !m_container)
        return false;
    // Showing a record is no edit: nothing typed is armed meanwhile.
    const bool wasReady = m_container->IsReady();
    m_container->SetReady(false);
    const bool loaded = m_page->LoadRecord(rid);
    m_container->SetReady(wasReady);
    return loaded;
}

void CCardTab::Cycle(bool forward)
{
    const int n = m_shownIndex < 0 ? 0 : m_shownIndex;
    const int next = forward ? (n + 1) % kTabCount : (n + kTabCount - 1) % kTabCount;
    ShowPage(next, true);
}

BOOL CCardTab::PreTranslateKey(MSG* msg)
{
    if (IsCtrlTab(*msg)) {
        Cycle(::GetKeyState(VK_SHIFT) >= 0);
        return TRUE;
    }
    return CQxDialog::PreTranslateKey(msg);
}

void CCardTab::OnOK()
{
    if (m_container)
        m_container->OnEnter();
}

void CCardTab::OnCancel()
{
    if (m_container)
        m_container->OnCancelKey();
}

LRESULT CCardTab::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == static_cast<UINT_PTR>(kTabControl) && header->code == TCN_SELCHANGE) {
            ShowPage(TabCtrl_GetCurSel(header->hwndFrom), true);
            return 0;
        }
        break;
    }
    case CCardChild::kMsgEngineEvent:
    case CCardChild::kMsgItemChanged:
    case CCardChild::kMsgAddressTab:
    case WM_USER + 14:
        // A change of the address tabs may leave another tab chosen.
        if (msg == CCardChild::kMsgEngineEvent && wParam == 7 && m_shownIndex != g_currentIndex)
            ShowPage(g_currentIndex, false);
        if (m_page && m_page->m_hWnd)
            ::SendMessageW(m_page->m_hWnd, msg, wParam, lParam);
        return 1;
    case WM_DESTROY:
        if (m_page && m_page->m_hWnd)
            m_page->DestroyWindow();
        m_page.reset();
        break;
    default:
        break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
