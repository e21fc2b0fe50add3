#pragma once
// CAddrInfoConvertDlg (住所情報変換): where the address information of a
// first-version book (postal code, address lines, phone, fax) goes: home,
// office or both, optionally told apart per record from its joint names and
// company.
#include "uilib/dialog/QxDialog.h"

class CAddrInfoConvertDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3113;
    static constexpr int kHome = 11018, kOffice = 11019, kBoth = 11020, kAutomatic = 11016;

    explicit CAddrInfoConvertDlg(CFwWnd* parent = nullptr);
    // After OK: 1-3 by the place chosen, 4-6 with the automatic choice; else 0.
    int Code() const { return m_code; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    int m_code = 0;
};
