/*
 * Runs two picture browser pages under a tab control in a resizable dialog. Open comes first: it
 * sets up the tabs and the size grip and measures the sizes that Restore, LimitSize and OnSize
 * work from. SelectTab shows one page and hides the other, making a page through Page when it is
 * first needed. The pages are children of the dialog rather than of the tab control, so PlacePage
 * has to fit them into it by hand.
 */
#include "card/design/PhotoBrowserTabs.h"

#include <commctrl.h>

#include <algorithm>

#include "card/design/UnderlayFolderBrowser.h"
#include "card/design/UnderlayPhotoBoxBrowser.h"

namespace {

const wchar_t* const kPhotoTabCaptions[2] = {L"フォリアントの画像", L"フォルダから選択"};

}  // namespace

void MoveDialogControlBy(HWND dialog, HWND control, int dx, int dy)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    // A child window is positioned in its parent's client coordinates, hence the mapping from
    // screen coordinates above.
    SetWindowPos(control, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CPhotoBrowserTabs::CPhotoBrowserTabs(PictureDialog host, int tabsId, int helpId)
    : host_(host), tabsId_(tabsId), helpId_(helpId)
{
}

CPhotoBrowserTabs::~CPhotoBrowserTabs() = default;

void CPhotoBrowserTabs::Open(HWND dialog)
{
    dialog_ = dialog;
    HWND tabs = GetDlgItem(dialog_, tabsId_);
    // Clears tabs left in the control, so opening again does not double them.
    SendMessageW(tabs, TCM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kPhotoTabCaptions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT client{};
    GetClientRect(dialog_, &client);
    client_ = {client.right, client.bottom};

    // Room for the size grip under the Help button.
    RECT help{}, window{};
    GetWindowRect(GetDlgItem(dialog_, helpId_), &help);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&help), 2);
    // With the Help button ending at 300, a scroll bar height of 17 and a client height of 310,
    // 317 is wanted and the window grows by 7.
    const int wanted = help.bottom + GetSystemMetrics(SM_CYHSCROLL);
    if (wanted > client.bottom) {
        GetWindowRect(dialog_, &window);
        SetWindowPos(dialog_, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + wanted - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        client_.cy = wanted;
    }
    GetClientRect(dialog_, &client);
    const int grip = GetSystemMetrics(SM_CXVSCROLL);
    grip_ = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                            client.right - grip, client.bottom - grip, grip, grip, dialog_, nullptr, nullptr, nullptr);
    // Measured after the window has grown, so the minimum includes the room for the grip.
    GetWindowRect(dialog_, &window);
    minimum_ = {window.right - window.left, window.bottom - window.top};
    minimumKnown_ = true;
}

// Needs the minimum that Open measured. A width or height of zero or less leaves the dialog as it
// is.
void CPhotoBrowserTabs::Restore(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    RECT screen{};
    // This is the work area of the primary monitor, so a position saved on another monitor is
    // pulled back onto it.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    width = std::min<int>(std::max<int>(width, minimum_.cx), screen.right - screen.left);
    height = std::min<int>(std::max<int>(height, minimum_.cy), screen.bottom - screen.top);
    // With a work area from 0 to 1920 and a width of 800, a left of 1900 becomes 1120. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    left = std::clamp<int>(left, screen.left, std::max<int>(screen.left, screen.right - width));
    top = std::clamp<int>(top, screen.top, std::max<int>(screen.top, screen.bottom - height));
    SetWindowPos(dialog_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPhotoBrowserTabs::LimitSize(MINMAXINFO& info) const
{
    // Windows can ask for the limits while the dialog is still being created, before there is a
    // minimum to give.
    if (minimumKnown_)
        info.ptMinTrackSize = {minimum_.cx, minimum_.cy};
}

CUnderlayBrowserPage* CPhotoBrowserTabs::Page(int tab)
{
    if (tab < 0 || tab > 1)
        return nullptr;
    if (!pages_[tab]) {
        std::unique_ptr<CUnderlayBrowserPage> page;
        if (tab == 0)
            page = std::make_unique<CUnderlayPhotoBoxBrowser>(host_);
        else
            page = std::make_unique<CUnderlayFolderBrowser>(host_);
        // A page that fails to create is not stored, so the next call tries again.
        if (!page->Create(dialog_))
            return nullptr;
        // accept_ is looked up when the page calls, so it may be set or changed after the page is
        // made. Capturing this relies on the pages belonging to this object.
        page->SetAccept([this] {
            if (accept_)
                accept_();
        });
        pages_[tab] = std::move(page);
        PlacePage(*pages_[tab]);
    }
    return pages_[tab].get();
}

void CPhotoBrowserTabs::SelectTab(int tab)
{
    // Any value but 0 selects the second tab, which keeps tab_ a valid index into pages_.
    tab_ = tab == 0 ? 0 : 1;
    // Setting the selection by message sends no TCN_SELCHANGE, so this does not call back into the
    // tab handler.
    TabCtrl_SetCurSel(GetDlgItem(dialog_, tabsId_), tab_);
    for (int i = 0; i < 2; ++i)
        if (pages_[i] && i != tab_)
            ShowWindow(pages_[i]->Window(), SW_HIDE);
    if (CUnderlayBrowserPage* page = Page(tab_)) {
        // OnSize refits only the current page, so one that was hidden during a resize still has
        // its old size.
        PlacePage(*page);
        ShowWindow(page->Window(), SW_SHOW);
    }
}

void CPhotoBrowserTabs::HidePages()
{
    // tab_ stays as it is, so SelectedPath still asks the hidden page of the current tab.
    for (auto& page : pages_)
        if (page)
            ShowWindow(page->Window(), SW_HIDE);
}

bool CPhotoBrowserTabs::SelectedPath(std::wstring& path)
{
    path.clear();
    // Reads the stored page instead of calling Page, so asking for a path never creates one;
    // without a page the path is empty and the result false.
    CUnderlayBrowserPage* page = pages_[tab_].get();
    return page && page->GetSelectedPath(path);
}

void CPhotoBrowserTabs::DestroyPages()
{
    for (auto& page : pages_)
        page.reset();
}

void CPhotoBrowserTabs::PlacePage(CUnderlayBrowserPage& page) const
{
    // Inside the tab control: one pixel in from the left, below the tabs.
    HWND tabs = GetDlgItem(dialog_, tabsId_);
    RECT frame{}, item{};
    GetWindowRect(tabs, &frame);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&frame), 2);
    TabCtrl_GetItemRect(tabs, 0, &item);
    // For a tab control of 400 by 300 at (10, 20) whose tab ends at 22, the height is 24 and the
    // page lies at (11, 44), 396 wide and 272 high.
    const int tabHeight = item.bottom + 2;
    // HWND_TOP puts the page above the tab control, a sibling that covers the same area.
    SetWindowPos(page.Window(), HWND_TOP, frame.left + 1, frame.top + tabHeight, frame.right - frame.left - 4,
                 frame.bottom - frame.top - tabHeight - 4, SWP_NOACTIVATE);
}

void CPhotoBrowserTabs::OnSize(int width, int height, std::initializer_list<int> movedButtons)
{
    if (!client_.cx)
        return;
    const int dx = width - client_.cx, dy = height - client_.cy;
    // Controls are moved by the difference from the last size, so the new size is stored each
    // time; otherwise the next call would apply the same shift again.
    client_ = {width, height};
    if (!dx && !dy)
        return;
    HWND tabs = GetDlgItem(dialog_, tabsId_);
    RECT frame{};
    GetWindowRect(tabs, &frame);
    SetWindowPos(tabs, nullptr, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : movedButtons)
        MoveDialogControlBy(dialog_, GetDlgItem(dialog_, id), dx, dy);
    if (grip_)
        MoveDialogControlBy(dialog_, grip_, dx, dy);
    if (pages_[tab_])
        PlacePage(*pages_[tab_]);
    InvalidateRect(dialog_, nullptr, TRUE);
}
