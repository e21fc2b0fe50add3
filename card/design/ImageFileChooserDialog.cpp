/*
 * Runs the dialog that picks one picture file and remembers its place, size and last tab. The
 * browsing itself is left to tabs_; this class passes on sizes and tab changes and asks it for the
 * selected path when the user accepts. result_ is filled only in OnOk just before closing, so a
 * cancelled run leaves it empty.
 */
#include "card/design/ImageFileChooserDialog.h"

#include <commctrl.h>

#include "services/settings/DialogProfile.h"
#include "uilib/dialog/DialogObject.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

// Profile 71: the window's left, top, width and height, and the last tab.
class CImageChooserProfile : public CDialogProfile {
public:
    CImageChooserProfile() : CDialogProfile(71) { Load(kExchangeLoad); }
    std::int32_t values[5] = {};
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override
    {
        // Items 1 to 5 land in values[0] to values[4]; the fifth is the tab.
        if (item >= 1 && item <= 5 && kind == kItemInt)
            ExchangeInt(item, values[item - 1], kind, mode);
    }
};

}  // namespace

CImageFileChooserDialog::CImageFileChooserDialog(HWND parent) : parent_(parent) {}

INT_PTR CImageFileChooserDialog::Run()
{
    // The object may be run again, and an earlier choice must not survive into a cancelled run.
    result_.clear();
    // The tab class has to be registered before the template is built, or a dialog containing a
    // tab control cannot be created.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    return RunDialogObject(kTemplate, parent_, DialogProc, this);
}

INT_PTR CALLBACK CImageFileChooserDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CImageFileChooserDialog>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        self->OnInit();
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            self->OnOk();
            return TRUE;
        case IDCANCEL:
            self->result_.clear();
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
            self->ShowTab(TabCtrl_GetCurSel(GetDlgItem(dialog, kTabs)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_GETMINMAXINFO:
        self->tabs_.LimitSize(*reinterpret_cast<MINMAXINFO*>(lParam));
        return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            self->tabs_.OnSize(LOWORD(lParam), HIWORD(lParam), {IDOK, IDCANCEL, kHelp});
        return TRUE;
    case WM_DESTROY:
        // The order matters: the profile takes the window's rectangle and the current tab while
        // the window and pages still exist, and dialog_ is cleared last because SaveProfile uses
        // it.
        self->SaveProfile();
        self->tabs_.DestroyPages();
        self->dialog_ = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void CImageFileChooserDialog::OnInit()
{
    const CImageChooserProfile profile;
    if (!title_.empty())
        SetWindowTextW(dialog_, title_.c_str());
    tabs_.Open(dialog_);
    // Lets the pages accept a picture by the same path as the OK button, with the same check for
    // an empty selection.
    tabs_.SetAccept([this] { OnOk(); });
    tabs_.Restore(profile.values[0], profile.values[1], profile.values[2], profile.values[3]);
    // A stored tab other than 1, such as the initial 0, opens the photo boxes.
    ShowTab(profile.values[4] == 1 ? 1 : 0);
}

void CImageFileChooserDialog::ShowTab(int tab)
{
    tabs_.SelectTab(tab);
    // The help topic follows the tab that tabs_ reports after the change, not the one asked for.
    SetWindowContextHelpId(dialog_, tabs_.Tab() == 0 ? kHelpPhotoBoxes : kHelpFolder);
}

void CImageFileChooserDialog::OnOk()
{
    result_.clear();
    std::wstring path;
    // With nothing selected the dialog stays open after the message, and result_ stays empty.
    if (!tabs_.SelectedPath(path)) {
        ShowErrorCode(kNoPictureChosen);
        return;
    }
    result_ = path;
    EndDialog(dialog_, IDOK);
}

void CImageFileChooserDialog::SaveProfile()
{
    // The constructor loads the stored values first, so a minimized window keeps its old rectangle
    // and only the tab is replaced.
    CImageChooserProfile profile;
    RECT window{};
    if (!IsIconic(dialog_) && GetWindowRect(dialog_, &window)) {
        profile.values[0] = window.left;
        profile.values[1] = window.top;
        profile.values[2] = window.right - window.left;
        profile.values[3] = window.bottom - window.top;
    }
    profile.values[4] = tabs_.Tab();
    profile.Save();
}
