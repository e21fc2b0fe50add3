#pragma once
// CImportNaviOtherDlg (他形式の取り込みナビ - その他の形式): every further
// address format the program can open, then the ContactXML files and the mail
// programs' address books as the last lines; a new book or the end of the open one. Ends with 1 or 2.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CImportNaviOtherDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3050;
    static constexpr int kNewBook = 11160, kAppend = 11161, kFormatList = 11155;
    enum Kind { kListedFormat = 1, kMailBook = 2, kContactXml = 3 };

    explicit CImportNaviOtherDlg(std::vector<std::wstring> labels, CFwWnd* parent = nullptr);

    // After OK: what was chosen, its line (0-based) and the append choice.
    int kind = kListedFormat;
    int position = 0;
    bool append = true;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::wstring> m_labels;
};
