#pragma once
// CMailBookPasswordDlg (パスワード, 2540): the password of a mail program's
// user, checked by the program's module before its book is opened. Ends
// with 1 once the module granted access, or 2.
#include <windows.h>

#include <functional>
#include <string>

#include "uilib/dialog/QxDialog.h"

namespace qn::importers {

class CMailBookPasswordDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2540;
    static constexpr int kPassword = 10451;

    CMailBookPasswordDlg(std::function<bool(const std::wstring&)> grants, CFwWnd* parent = nullptr);

protected:
    void OnOK() override;

private:
    std::function<bool(const std::wstring&)> m_grants;
};

}  // namespace qn::importers
