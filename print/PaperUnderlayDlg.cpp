#include "print/PaperUnderlayDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "card/design/UnderlayFolderBrowser.h"
#include "card/design/UnderlayPhotoBoxBrowser.h"
#include "print/DialogObject.h"
#include "print/PrintProfiles.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

const wchar_t* const kUnderlayTabCaptions[2] = {L"フォリアントの画像", L"フォルダから選択"};

void MoveControlBy(HWND dialog, HWND control, int dx, int dy)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    SetWindowPos(control, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CPaperUnderlayDlg::CPaperUnderlayDlg(HWND parent, PCXDOC doc) : parent_(parent), doc_(doc) {}

CPaperUnderlayDlg::~CPaperUnderlayDlg()
{
    if (standardBitmap_)
        DeleteObject(standardBitmap_);
}

INT_PTR CPaperUnderlayDlg::Run()
{
    if (!doc_)
        return IDCANCEL;
    // The template's tab control.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    return RunDialogObject(kTemplate, parent_, DialogProc, this);
}

INT_PTR CALLBACK CPaperUnderlayDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPaperUnderlayDlg>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        self->dialog_ = dialog;
        self->OnInit();
        return FALSE;  // the focus is on the chosen radio
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            self->OnOk();
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kStandard:
        case kOwnPicture:
            if (HIWORD(wParam) == BN_CLICKED)
                self->ShowForChoice();
            return TRUE;
        default:
            return FALSE;
        }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
            self->SelectTab(TabCtrl_GetCurSel(GetDlgItem(dialog, kTabs)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_GETMINMAXINFO:
        if (self->minimumKnown_) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {self->minimum_.cx, self->minimum_.cy};
        }
        return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            self->OnSize(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_DESTROY:
        self->SaveProfile();
        for (auto& page : self->pages_)
            page.reset();
        return FALSE;
    default:
        return FALSE;
    }
}

void CPaperUnderlayDlg::OnInit()
{
    const CPaperUnderlayProfile profile;
    HWND tabs = GetDlgItem(dialog_, kTabs);
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kUnderlayTabCaptions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT client{};
    GetClientRect(dialog_, &client);
    client_ = {client.right, client.bottom};
    LayOutAtOpening();

    // A stored size larger than the smallest one comes back, cut to the
    // screen, at its stored place.
    if (profile.width > minimum_.cx || profile.height > minimum_.cy) {
        RECT screen{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
        const int width = std::min<int>(std::max<int>(profile.width, minimum_.cx), screen.right - screen.left);
        const int height = std::min<int>(std::max<int>(profile.height, minimum_.cy), screen.bottom - screen.top);
        const int left = std::clamp<int>(profile.left, screen.left, std::max<int>(screen.left, screen.right - width));
        const int top = std::clamp<int>(profile.top, screen.top, std::max<int>(screen.top, screen.bottom - height));
        SetWindowPos(dialog_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    tab_ = profile.tab == 0 ? 0 : 1;
    TabCtrl_SetCurSel(tabs, tab_);
    const bool standard = PCX_IsOrgSitae(doc_) != 0;
    CheckRadioButton(dialog_, kStandard, kOwnPicture, standard ? kStandard : kOwnPicture);
    SetFocus(GetDlgItem(dialog_, standard ? kStandard : kOwnPicture));
    CheckDlgButton(dialog_, kShowUnderlay, BST_CHECKED);
    standardBitmap_ = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kStandardBitmap), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (standardBitmap_)
        SendDlgItemMessageW(dialog_, kStandardPicture, STM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(standardBitmap_));
    ShowForChoice();
}

void CPaperUnderlayDlg::LayOutAtOpening()
{
    // Room for the size grip under the Help button.
    RECT help{}, client{}, window{};
    GetWindowRect(GetDlgItem(dialog_, kHelp), &help);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&help), 2);
    GetClientRect(dialog_, &client);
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
    GetWindowRect(dialog_, &window);
    minimum_ = {window.right - window.left, window.bottom - window.top};
    minimumKnown_ = true;
}

void CPaperUnderlayDlg::ShowForChoice()
{
    const bool own = IsDlgButtonChecked(dialog_, kOwnPicture) == BST_CHECKED;
    ShowWindow(GetDlgItem(dialog_, kTabs), own ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog_, kStandardPicture), own ? SW_HIDE : SW_SHOW);
    if (own) {
        SelectTab(tab_);
    } else {
        for (auto& page : pages_)
            if (page)
                ShowWindow(page->Window(), SW_HIDE);
    }
}

CUnderlayBrowserPage* CPaperUnderlayDlg::Page(int tab)
{
    if (tab < 0 || tab > 1)
        return nullptr;
    if (!pages_[tab]) {
        std::unique_ptr<CUnderlayBrowserPage> page;
        if (tab == 0)
            page = std::make_unique<CUnderlayPhotoBoxBrowser>();
        else
            page = std::make_unique<CUnderlayFolderBrowser>();
        if (!page->Create(dialog_))
            return nullptr;
        page->SetAccept([this] { OnOk(); });
        pages_[tab] = std::move(page);
        PlacePage(*pages_[tab]);
    }
    return pages_[tab].get();
}

void CPaperUnderlayDlg::SelectTab(int tab)
{
    tab_ = tab == 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        if (pages_[i] && i != tab_)
            ShowWindow(pages_[i]->Window(), SW_HIDE);
    if (CUnderlayBrowserPage* page = Page(tab_)) {
        PlacePage(*page);
        ShowWindow(page->Window(), SW_SHOW);
    }
}

void CPaperUnderlayDlg::PlacePage(CUnderlayBrowserPage& page) const
{
    // Inside the tab control: one pixel in from the left, below the tabs.
    HWND tabs = GetDlgItem(dialog_, kTabs);
    RECT frame{}, item{};
    GetWindowRect(tabs, &frame);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&frame), 2);
    TabCtrl_GetItemRect(tabs, 0, &item);
    const int tabHeight = item.bottom + 2;
    SetWindowPos(page.Window(), HWND_TOP, frame.left + 1, frame.top + tabHeight, frame.right - frame.left - 4,
                 frame.bottom - frame.top - tabHeight - 4, SWP_NOACTIVATE);
}

void CPaperUnderlayDlg::OnSize(int width, int height)
{
    if (!client_.cx)
        return;
    const int dx = width - client_.cx, dy = height - client_.cy;
    client_ = {width, height};
    if (!dx && !dy)
        return;
    HWND tabs = GetDlgItem(dialog_, kTabs);
    RECT frame{};
    GetWindowRect(tabs, &frame);
    SetWindowPos(tabs, nullptr, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDOK, IDCANCEL, kHelp, kShowUnderlay})
        MoveControlBy(dialog_, GetDlgItem(dialog_, id), dx, dy);
    if (grip_)
        MoveControlBy(dialog_, grip_, dx, dy);
    if (pages_[tab_])
        PlacePage(*pages_[tab_]);
    InvalidateRect(dialog_, nullptr, TRUE);
}

void CPaperUnderlayDlg::OnOk()
{
    if (IsDlgButtonChecked(dialog_, kOwnPicture) == BST_CHECKED) {
        std::wstring path;
        CUnderlayBrowserPage* page = pages_[tab_].get();
        if (!page || !page->GetSelectedPath(path)) {
            ShowErrorCode(kNoPictureChosen);
            return;
        }
        if (!PCX_SetSitae(doc_, reinterpret_cast<const PcxChar*>(path.c_str()))) {
            // The engine could not read the picture: the user may choose another.
            ShowErrorCode(PCX_GetLastError(doc_));
            return;
        }
        PCX_SetSitaeVisible(doc_, IsDlgButtonChecked(dialog_, kShowUnderlay) == BST_CHECKED ? 1 : 0);
    } else {
        PCX_SetSitae(doc_, nullptr);
    }
    EndDialog(dialog_, IDOK);
}

void CPaperUnderlayDlg::SaveProfile()
{
    CPaperUnderlayProfile profile;
    RECT window{};
    if (!IsIconic(dialog_) && GetWindowRect(dialog_, &window)) {
        profile.left = window.left;
        profile.top = window.top;
        profile.width = window.right - window.left;
        profile.height = window.bottom - window.top;
    }
    profile.tab = tab_;
    profile.Save();
}
