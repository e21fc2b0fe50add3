/*
 * Lets the user pick between the standard underlay and a picture of their own, and sets the result
 * on the document only at OK. The radio buttons decide what is visible: the standard bitmap, or
 * the tab control with its browser page. CPhotoBrowserTabs handles the pages, the resizing and the
 * selected path, while this dialog forwards window messages to it. Position and tab are saved as
 * the window is destroyed, whichever way it closes.
 */
#include "print/PaperUnderlayDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "uilib/dialog/DialogObject.h"
#include "print/PrintProfiles.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

CPaperUnderlayDlg::CPaperUnderlayDlg(HWND parent, PCXDOC doc) : parent_(parent), doc_(doc) {}

CPaperUnderlayDlg::~CPaperUnderlayDlg()
{
    // The static control only displays the bitmap and does not free it, so the dialog object
    // deletes it here.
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
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        self->OnInit();
        return FALSE;  // the focus is on the chosen radio
    }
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
            self->tabs_.SelectTab(TabCtrl_GetCurSel(GetDlgItem(dialog, kTabs)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_GETMINMAXINFO:
        self->tabs_.LimitSize(*reinterpret_cast<MINMAXINFO*>(lParam));
        return TRUE;
    case WM_SIZE:
        // A minimized window reports a client size of zero, which would squeeze the controls
        // together.
        if (wParam != SIZE_MINIMIZED)
            self->tabs_.OnSize(LOWORD(lParam), HIWORD(lParam), {IDOK, IDCANCEL, kHelp, kShowUnderlay});
        return TRUE;
    case WM_DESTROY:
        // Comes first because the window and its tab control still exist at WM_DESTROY and can be
        // asked for their state.
        self->SaveProfile();
        self->tabs_.DestroyPages();
        return FALSE;
    default:
        return FALSE;
    }
}

void CPaperUnderlayDlg::OnInit()
{
    const CPaperUnderlayProfile profile;
    tabs_.Open(dialog_);
    // Gives the pages a way to finish the dialog through the same checks as the OK button.
    tabs_.SetAccept([this] { OnOk(); });
    // A stored size larger than the smallest one comes back, cut to the
    // screen, at its stored place.
    tabs_.Restore(profile.left, profile.top, profile.width, profile.height);
    // Any stored value other than 0 selects tab 1, so a stray 5 or -1 still gives a valid tab.
    // Setting the selection sends no TCN_SELCHANGE; the page itself is shown by ShowForChoice at
    // the end.
    TabCtrl_SetCurSel(GetDlgItem(dialog_, kTabs), profile.tab == 0 ? 0 : 1);
    const bool standard = PCX_IsOrgSitae(doc_) != 0;
    CheckRadioButton(dialog_, kStandard, kOwnPicture, standard ? kStandard : kOwnPicture);
    SetFocus(GetDlgItem(dialog_, standard ? kStandard : kOwnPicture));
    CheckDlgButton(dialog_, kShowUnderlay, BST_CHECKED);
    standardBitmap_ = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kStandardBitmap), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    // Without the bitmap the dialog still works and the picture control just stays empty.
    if (standardBitmap_)
        SendDlgItemMessageW(dialog_, kStandardPicture, STM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(standardBitmap_));
    ShowForChoice();
}

void CPaperUnderlayDlg::ShowForChoice()
{
    const bool own = IsDlgButtonChecked(dialog_, kOwnPicture) == BST_CHECKED;
    ShowWindow(GetDlgItem(dialog_, kTabs), own ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog_, kStandardPicture), own ? SW_HIDE : SW_SHOW);
    // Pages are made on first use, so nothing is browsed until the user's own picture is chosen.
    // The current tab is selected again to bring back the page that HidePages put away.
    if (own)
        tabs_.SelectTab(TabCtrl_GetCurSel(GetDlgItem(dialog_, kTabs)));
    else
        tabs_.HidePages();
}

CUnderlayBrowserPage* CPaperUnderlayDlg::Page(int tab) { return tabs_.Page(tab); }

void CPaperUnderlayDlg::OnOk()
{
    if (IsDlgButtonChecked(dialog_, kOwnPicture) == BST_CHECKED) {
        std::wstring path;
        // With no picture selected the dialog reports it and stays open, leaving the document
        // untouched.
        if (!tabs_.SelectedPath(path)) {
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
        // A null path drops the user's picture in favour of the standard underlay; the visibility
        // box is not applied in this branch.
        PCX_SetSitae(doc_, nullptr);
    }
    EndDialog(dialog_, IDOK);
}

void CPaperUnderlayDlg::SaveProfile()
{
    CPaperUnderlayProfile profile;
    RECT window{};
    // A minimized window's rectangle is not its normal place, so the values loaded with the
    // profile are kept and saved again.
    if (!IsIconic(dialog_) && GetWindowRect(dialog_, &window)) {
        profile.left = window.left;
        profile.top = window.top;
        profile.width = window.right - window.left;
        profile.height = window.bottom - window.top;
    }
    profile.tab = TabCtrl_GetCurSel(GetDlgItem(dialog_, kTabs)) == 0 ? 0 : 1;
    profile.Save();
}
