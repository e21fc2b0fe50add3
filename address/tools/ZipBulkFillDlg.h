#pragma once
// CZipBulkFillDlg: "郵便番号一括入力": which address of the records (or all
// of them), how a work address is looked up, which records, whether codes
// already entered are written over and whether the user chooses where an
// address fits several codes. The command does the lookups through the engine.
#include <windows.h>

#include <vector>

#include "address/tools/AddressTabList.h"
#include "address/tools/RecordRangeBox.h"
#include "uilib/dialog/QxDialog.h"

struct ZipBulkFill {
    bool all = false;
    int item = 0;  // the chosen tab's first line; 0 with every address
    int mode = 2;  // 2 by address, 4 by company name or address
    int range = 2, from = 0, to = 0;
    bool overwrite = true, choose = true;
};

// The postal-code item filled for an address line or a company item; 0 for
// items outside the book's five address tabs.
int PostalItemOf(int item);

class CZipBulkFillDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3500;
    static constexpr int kTarget = 12007, kWorkBox = 12072, kByAddress = 12008, kByCompany = 12009;
    static constexpr int kAllShown = 12002, kRun = 12003, kSelected = 12004;
    static constexpr int kFrom = 12005, kTo = 12006;
    static constexpr int kOverwrite = 12000, kChoose = 12001;

    CZipBulkFillDlg();
    const ZipBulkFill& Result() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableWorkSearch();
    CRecordRangeBox m_range;
    std::vector<AddressTab> m_tabs;
    ZipBulkFill m_result;
};
