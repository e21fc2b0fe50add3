#include "filer/MoveHomenestDialog.h"
#include "uilib/dialog/DialogItemText.h"

#include <shlobj.h>

#include "filer/CompactPath.h"
#include "filer/FileDialogs.h"
#include "filer/FilerEnumWnd.h"
#include "filer/FolderChecks.h"
#include "filer/HomeFolder.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace filer {
namespace {

constexpr int kCaptionWidth = 250;

}  // namespace

CMoveHomenestDialog::CMoveHomenestDialog(CFilerEnumWnd* listing, CFwWnd* parent)
    : CQxDialog(kTemplate, parent), m_listing(listing)
{
    m_wDialogOptions |= kDialogNoWindowless;  // the buttons are enabled and the label set as windows
}

BOOL CMoveHomenestDialog::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // A listing that cannot give its folder leaves nothing to take.
    const bool hasFolder = !m_listing || !m_listing->CurrentFolder().empty();
    ::EnableWindow(::GetDlgItem(m_hWnd, kIdCurrent), hasFolder);
    const std::wstring home = HomeFolderPath(HomeLocation::Current);
    std::wstring shown = home;
    if (!shown.empty())
        shown.pop_back();
    const std::wstring caption = L"Homenest(" + DoubleAmpersands(CompactPath(::GetDlgItem(m_hWnd, kIdCaption), shown, kCaptionWidth)) +
                                 DialogItemText(m_hWnd, kIdCaption);
    ::SetDlgItemTextW(m_hWnd, kIdCaption, caption.c_str());
    Offer(home);
    return TRUE;
}

void CMoveHomenestDialog::Offer(const std::wstring& folder)
{
    m_place = WithFinalSeparator(folder);
    ::SetDlgItemTextW(m_hWnd, kIdPlace, m_place.c_str());
}

BOOL CMoveHomenestDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kIdBrowse: {
            FileChoice choice;
            choice.title = L"ﾌｫﾙﾀﾞ選択";
            choice.stateKey = "MoveHomenest\\FileSelect";
            choice.folder = DialogItemText(m_hWnd, kIdPlace);
            if (const auto chosen = ChooseFolder(m_hWnd, choice))
                Offer(*chosen);
            return TRUE;
        }
        case kIdDefault:
            Offer(HomeFolderPath(HomeLocation::Default));
            return TRUE;
        case kIdCurrent:
            if (m_listing)
                Offer(m_listing->CurrentFolder());
            return TRUE;
        default:
            break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

bool CMoveHomenestDialog::CheckFolder(const std::wstring& folder)
{
    if (!CanHoldHomeFolder(folder)) {
        ShowMessageCode(kMsgCannotHold);
        return false;
    }
    if (!IsFolder(folder)) {
        // Made only when the user agrees; a refusal changes nothing.
        if (AskMessageCode(kMsgAskCreate) != kAnswerYes)
            return false;
        const int made = SHCreateDirectoryExW(m_hWnd, folder.c_str(), nullptr);
        if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
            ShowMessageCode(kMsgCannotHold);
            return false;
        }
    }
    if (!CanWriteInFolder(folder) && AskMessageCode(kMsgAskNotWritable) != kAnswerYes)
        return false;
    return true;
}

void CMoveHomenestDialog::StayOnEdit()
{
    HWND edit = ::GetDlgItem(m_hWnd, kIdPlace);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SetFocus(edit);
}

void CMoveHomenestDialog::OnOK()
{
    // The folder offered stands unless the user typed another: the edit may
    // hold only a code page 932 copy of it (𠮷 would be lost).
    std::wstring folder = WithFinalSeparator(DialogItemText(m_hWnd, kIdPlace));
    if (!m_place.empty() && (folder == m_place || folder == Cp932ToWide(WideToCp932(m_place))))
        folder = m_place;
    if (folder.empty() || !CheckFolder(folder)) {
        if (folder.empty())
            ShowMessageCode(kMsgCannotHold);
        StayOnEdit();
        return;
    }
    m_place = folder;
    SetHomeFolder(m_place);
    if (m_listing)
        m_listing->Refresh();
    EndDialog(1);
}

}  // namespace filer
