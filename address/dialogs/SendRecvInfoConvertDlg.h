#pragma once
// CSendRecvInfoConvertDlg (送受項目情報変換): for each send/receive item of
// a first-version book, the current item and the year its records become,
// or "(変換しない)". A new book offers only the two items every book has.
#include <vector>

#include "runtime/core/SprData.h"
#include "uilib/dialog/QxDialog.h"

class CSendRecvInfoConvertDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3114;
    static constexpr int kRows = 10;
    // Per row r (0-9): the id of its control is the base + r.
    static constexpr int kNewItem = 11027, kOldName = 11037, kYear = 11047, kRowLabel = 11061, kYearUnit = 11071;
    static constexpr int kFirstYear = 1990;
    static constexpr DWORD kSameItemAndYear = 0x0F801173;

    // oldItems: rows 1-10 {1 in use, 2 proposed item, 4 year, 5 old name};
    // changed by OK, emptied by Cancel.
    CSendRecvInfoConvertDlg(CSprData& oldItems, bool append, CFwWnd* parent = nullptr);
    // The last year offered: the next New Year is always reachable.
    static int LastYear();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool InUse(int row) const;
    int ChosenItem(int row) const;  // 0: (変換しない)
    int ChosenYear(int row) const;
    bool FillRow(int row, const CSprData& current);

    CSprData& m_old;
    bool m_append;
};
