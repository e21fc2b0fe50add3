#include "address/ListToolBarPanel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "address/ListBarButtons.h"
#include "address/dialogs/ListViewRegistrations.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/MessageInsertText.h"

namespace {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;
constexpr int kStep = 10;
constexpr int kButtonHeight = 22;

constexpr ListBarChoice kPresets[] = {
    {43025, 75, L"75%(&E)"},   {43026, 100, L"100%(&F)"}, {43027, 125, L"125%(&G)"}, {43028, 150, L"150%(&H)"},
    {43029, 175, L"175%(&I)"}, {43042, 200, L"200%(&J)"}, {43043, 250, L"250%(&K)"},
};

constexpr ListBarButton kButtons[] = {
    {CListToolBarPanel::kZoomMenu, 56, L"100%"}, {CListToolBarPanel::kZoomIn, 24, L"＋"},
    {CListToolBarPanel::kZoomOut, 24, L"－"},     {CListToolBarPanel::kItemsMenu, 72, L"表示項目"},
    {CListToolBarPanel::kKanaMenu, 56, L"50音"},
};

void Append(HMENU menu, UINT id, const wchar_t* text, bool checked = false, bool enabled = true)
{
    ::AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : 0) | (enabled ? 0 : MF_GRAYED), id, text);
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CListToolBarPanel, CFwWnd)
    FW_ON_WM_SIZE()
    FW_ON_WM_ERASEBKGND()
FW_END_MESSAGE_MAP()

int CListToolBarPanel::ZoomedIn(int zoom) { return std::min(zoom + kStep, kMaxZoom); }

int CListToolBarPanel::ZoomedOut(int zoom) { return zoom < 2 * kStep ? kMinZoom : zoom - kStep; }

HMENU CListToolBarPanel::MakeZoomMenu(int zoom)
{
    HMENU menu = ::CreatePopupMenu();
    const bool preset = AppendListBarChoices(menu, kPresets, std::size(kPresets), zoom);
    Append(menu, kAnyZoom, L"任意倍率(&A)...", !preset);
    return menu;
}

HMENU CListToolBarPanel::MakeItemsMenu(const std::vector<std::wstring>& registrations)
{
    HMENU menu = ::CreatePopupMenu();
    Append(menu, kColumnsDialog, L"一覧表示項目の設定(&I)...");
    // Menu texts take "&" for a mnemonic; a name shows as it was typed.
    for (std::size_t n = 0; n < registrations.size(); ++n)
        Append(menu, kFirstRegistration + static_cast<UINT>(n), DoubleAmpersands(registrations[n]).c_str());
    return menu;
}

HMENU CListToolBarPanel::MakeKanaMenu(bool shown, bool tabs)
{
    HMENU menu = ::CreatePopupMenu();
    Append(menu, kHideIndex, L"非表示にする(&F)", !shown, shown);
    Append(menu, kIndexAsTabs, L"タブ型で表示(&T)", shown && tabs);
    Append(menu, kIndexAsBar, L"バー型で表示(&B)", shown && !tabs);
    return menu;
}

bool CListToolBarPanel::Create(CFwWnd* parent, int width, ListToolBarLinks links)
{
    m_links = std::move(links);
    m_height = kButtonHeight + 4;
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, "ListToolBar", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                  RECT{0, 0, width, m_height}, parent, 0))
        return false;
    if (!CreateListBarButtons(m_hWnd, kButtons, std::size(kButtons), kButtonHeight, 0, kZoomOut))
        return false;
    ShowZoom();
    return true;
}

void CListToolBarPanel::OnSize(UINT, int, int) { Default(); }

BOOL CListToolBarPanel::OnEraseBkgnd(HDC dc)
{
    FillListBarBackground(m_hWnd, dc);
    return TRUE;
}

void CListToolBarPanel::ShowZoom()
{
    const int zoom = ADL_GetViewZoom();
    ::SetDlgItemTextW(m_hWnd, kZoomMenu, (std::to_wstring(zoom) + L"%").c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, kZoomIn), zoom < kMaxZoom);
    ::EnableWindow(::GetDlgItem(m_hWnd, kZoomOut), zoom > kMinZoom);
}

void CListToolBarPanel::SetZoom(int zoom)
{
    if (zoom != ADL_GetViewZoom())
        ADL_SetViewZoom(zoom);
    ShowZoom();
    if (m_links.notify)
        m_links.notify(kHintZoom);
}

void CListToolBarPanel::DropMenu(UINT button, HMENU menu)
{
    RECT at{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, button), &at);
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_BOTTOMALIGN, at.left, at.top, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (chosen)
        Choose(chosen);
}

void CListToolBarPanel::Choose(UINT id)
{
    const auto send = [this](UINT command) {
        if (m_links.sendCommand)
            m_links.sendCommand(command);
    };
    switch (id) {
    case kZoomIn: SetZoom(ZoomedIn(ADL_GetViewZoom())); return;
    case kZoomOut: SetZoom(ZoomedOut(ADL_GetViewZoom())); return;
    case kAnyZoom:
    case kColumnsDialog:
    case kHideIndex:
    case kIndexAsTabs:
    case kIndexAsBar: send(id); return;
    default: break;
    }
    if (const int zoom = ListBarChoiceValue(kPresets, std::size(kPresets), id)) {
        SetZoom(zoom);
        return;
    }
    // A registration: the engine redraws the list with its columns.
    if (id >= kFirstRegistration && m_links.settings)
        ApplyListViewSettingByIndex(*m_links.settings, static_cast<int>(id - kFirstRegistration));
}

BOOL CListToolBarPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CFwWnd::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    switch (id) {
    case kZoomMenu: DropMenu(id, MakeZoomMenu(ADL_GetViewZoom())); return TRUE;
    case kItemsMenu: {
        std::vector<std::wstring> names;
        if (m_links.settings)
            names = CListViewRegistrations(*m_links.settings).Names();
        DropMenu(id, MakeItemsMenu(names));
        return TRUE;
    }
    case kKanaMenu:
        DropMenu(id, MakeKanaMenu(m_links.kanaIndexShown && m_links.kanaIndexShown(),
                                  m_links.kanaIndexTabs && m_links.kanaIndexTabs()));
        return TRUE;
    case kZoomIn:
    case kZoomOut: Choose(id); return TRUE;
    default: return CFwWnd::OnCommand(wParam, lParam);
    }
}
