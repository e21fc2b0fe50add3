/*
 * Takes the typed password from the edit control and puts it to the supplied check: OK closes the
 * dialog when the check grants access, otherwise a message is shown and the text selected for
 * another try.
 */
#include "address/importers/MailBookPasswordDlg.h"

#include <vector>

#include "uilib/dialog/QxMessageBox.h"

namespace qn::importers {

namespace {

constexpr DWORD kWrongPassword = 0x0300006B;

}  // namespace

CMailBookPasswordDlg::CMailBookPasswordDlg(std::function<bool(const std::wstring&)> grants, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_grants(std::move(grants))
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

void CMailBookPasswordDlg::OnOK()
{
    HWND edit = ::GetDlgItem(m_hWnd, kPassword);
    // One more than the length, for the terminating null; an empty field still gets a buffer of
    // one.
    std::vector<wchar_t> text(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    ::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    std::wstring password(text.data());
    // The answer is kept so that both buffers are wiped before the granted and refused cases part.
    const bool granted = m_grants(password);
    ::SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    ::SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    if (granted) {
        EndDialog(IDOK);
        return;
    }
    ShowMessageCode(kWrongPassword);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

}  // namespace qn::importers
