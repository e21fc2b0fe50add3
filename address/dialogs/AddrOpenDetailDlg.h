#pragma once
// CAddrOpenDetailDlg (詳細 of opening a book): forced editing of a book saved
// for reference only, and opening it for reading only.
#include "uilib/dialog/QxDialog.h"

class CAddrOpenDetailDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3109;
    static constexpr int kForcedEdit = 11091, kReadOnly = 11092;

    explicit CAddrOpenDetailDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    // In: what the open dialog holds; out after OK: what the user left.
    bool forcedEdit = false;
    bool readOnly = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
