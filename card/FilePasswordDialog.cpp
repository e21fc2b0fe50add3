#include "card/FilePasswordDialog.h"

#include "uilib/dialog/DialogObject.h"
#include <filesystem>
#include <vector>

#include "docinfo/core/DocInfo.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

void Wipe(std::wstring& text) {
    if (!text.empty())
        ::SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

}  // namespace

CFilePasswordDialog::CFilePasswordDialog(std::wstring path, std::wstring displayName)
    : m_path(std::move(path)), m_displayName(std::move(displayName)) {}

CFilePasswordDialog::~CFilePasswordDialog() { Wipe(m_password); }

int CFilePasswordDialog::GetProtectionKind() {
    if (!m_kindRead) {
        m_kind = qn::doc::GetProtectionKind(std::filesystem::path(m_path));
        m_kindRead = true;
    }
    return m_kind;
}

bool CFilePasswordDialog::IsProtected() {
    const int kind = GetProtectionKind();
    return kind == 1 || kind == 2;
}

DWORD CFilePasswordDialog::Accept(const std::wstring& entry) {
    if (entry.empty())
        return kEmptyPassword;
    const std::u16string password(entry.begin(), entry.end());
    // Both kinds are checked by the container's salted hash.
    if (!IsProtected() || qn::doc::CheckDocInfoPassword(std::filesystem::path(m_path), password) != 0)
        return kWrongPassword;
    Wipe(m_password);
    m_password = entry;
    return 0;
}

INT_PTR CFilePasswordDialog::DoModal(HWND owner) {
    return RunDialogObject(kTemplateId, owner, &DialogProc, this);
}

void CFilePasswordDialog::OnInit(HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, kPasswordEdit);
    ::SendMessageW(edit, EM_LIMITTEXT, kMaxLength, 0);
    ::SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    std::wstring name = m_displayName;
    if (name.empty())
        name = std::filesystem::path(m_path).filename().wstring();
    // The text field shortens the name to its width (SS_PATHELLIPSIS).
    ::SetDlgItemTextW(dialog, kFileNameText, name.c_str());
    ::SetFocus(edit);
}

void CFilePasswordDialog::OnOk(HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, kPasswordEdit);
    std::wstring entry(static_cast<size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    entry.resize(static_cast<size_t>(::GetWindowTextW(edit, entry.data(), static_cast<int>(entry.size()))));
    const DWORD refusal = Accept(entry);
    Wipe(entry);
    if (refusal == 0) {
        ::EndDialog(dialog, IDOK);
        return;
    }
    ShowMessageCode(refusal);
    if (refusal == kWrongPassword)
        ::SetWindowTextW(edit, L"");
    ::SetFocus(edit);
}

INT_PTR CALLBACK CFilePasswordDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CFilePasswordDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<CFilePasswordDialog*>(lParam)->OnInit(dialog);
        return FALSE;  // the focus is set
    }
    case WM_COMMAND:
        if (!self)
            return FALSE;
        if (LOWORD(wParam) == IDOK) {
            self->OnOk(dialog);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
