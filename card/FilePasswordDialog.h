#pragma once
// CFilePasswordDialog: asks for the password of a protected card file. The
// entry is checked against the file's salted password check and kept only
// until the caller has taken it; it is never stored or compared as text.
#include <windows.h>

#include <cstdint>
#include <string>

class CFilePasswordDialog {
public:
    static constexpr UINT kTemplateId = 31006;
    static constexpr int kPasswordEdit = 2101;
    static constexpr int kFileNameText = 2127;
    static constexpr int kMaxLength = 15;
    static constexpr DWORD kEmptyPassword = 0x040102CE;
    static constexpr DWORD kWrongPassword = 0x040102CF;

    explicit CFilePasswordDialog(std::wstring path, std::wstring displayName = {});
    ~CFilePasswordDialog();
    CFilePasswordDialog(const CFilePasswordDialog&) = delete;
    CFilePasswordDialog& operator=(const CFilePasswordDialog&) = delete;

    // Kinds 1 and 2 are protected; the kind is read once.
    bool IsProtected();
    int GetProtectionKind();
    // IDOK with an accepted password, IDCANCEL otherwise.
    INT_PTR DoModal(HWND owner);
    // 0 when the entry opens the file (and is kept), else the message to show.
    DWORD Accept(const std::wstring& entry);
    const std::wstring& GetPassword() const { return m_password; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void OnOk(HWND dialog);

    std::wstring m_path;
    std::wstring m_displayName;
    int m_kind = -1;
    bool m_kindRead = false;
    std::wstring m_password;
};
