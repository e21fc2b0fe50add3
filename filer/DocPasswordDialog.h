#pragma once
// "確認ﾊﾟｽﾜｰﾄﾞ": the password set for a file typed a second time before the
// file is saved with it, so that a typing slip does not lock the user out.
// The password is held only while the dialog runs and wiped from this
// object's memory when it goes; nothing is stored or logged.
#include <string>

#include "uilib/dialog/QxDialog.h"

namespace filer {

class CDocPasswordDialog : public CQxDialog {
public:
    static constexpr UINT kTemplate = 31007;
    static constexpr int kIdPassword = 2101;
    static constexpr int kMaxLength = 15;
    enum : DWORD { kMsgNoPassword = 0x040102CE, kMsgWrongPassword = 0x040102CF };

    CDocPasswordDialog(const std::wstring& password, CFwWnd* parent = nullptr);
    ~CDocPasswordDialog() override;
    CDocPasswordDialog(const CDocPasswordDialog&) = delete;
    CDocPasswordDialog& operator=(const CDocPasswordDialog&) = delete;

    // DoModal answers 1 when the same password was typed again.

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::wstring m_password;
};

}  // namespace filer
