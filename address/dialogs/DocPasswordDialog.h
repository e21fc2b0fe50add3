#pragma once
// CDocPasswordDialog: a new document password typed a second time, so that
// a typing slip does not lock the user out of the file.
#include <string>

#include "uilib/dialog/QxDialog.h"

class CDocPasswordDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 31007;
    static constexpr int kPasswordEdit = 2101;
    static constexpr DWORD kMismatch = 0x040102CF;

    CDocPasswordDialog(const std::wstring& password, CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_password(password) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }
    ~CDocPasswordDialog() override;

    // True when the entry is the password to confirm.
    bool Matches(const std::wstring& entry) const { return entry == m_password; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_password;
};
