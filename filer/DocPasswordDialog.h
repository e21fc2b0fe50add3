#pragma once
// "確認ﾊﾟｽﾜｰﾄﾞ": the password set for a file typed a second time before the
// file is saved with it. The password is held only while the dialog runs and
// wiped from this object's memory when it goes; nothing is stored or logged.
#include <windows.h>

#include <string>

namespace filer {

class CDocPasswordDialog {
public:
    static constexpr UINT kTemplate = 31007;
    static constexpr int kIdPassword = 2101;
    static constexpr int kMaxLength = 15;
    enum : DWORD { kMsgNoPassword = 0x040102CE, kMsgWrongPassword = 0x040102CF };

    CDocPasswordDialog(std::wstring password, HWND parent) : m_password(std::move(password)), m_parent(parent) {}
    ~CDocPasswordDialog();
    CDocPasswordDialog(const CDocPasswordDialog&) = delete;
    CDocPasswordDialog& operator=(const CDocPasswordDialog&) = delete;

    // 1 when the same password was typed again.
    INT_PTR DoModal();

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
    void OnOK(HWND dialog);

    std::wstring m_password;
    HWND m_parent;
};

}  // namespace filer
