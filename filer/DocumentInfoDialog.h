#pragma once
// "文書情報": the document properties of one file, opened from the file
// dialog's list. The file dialog only ever shows them, so the editable rows
// (見出し, ｷｰﾜｰﾄﾞ, 会社名, 現在編集者) are read-only here and nothing is
// written back to the file.
#include <string>

#include "uilib/dialog/QxDialog.h"

namespace filer {

class CDocumentInfoDialog : public CQxDialog {
public:
    static constexpr UINT kTemplate = 31023;
    // The value controls, in the order of the file's property rows.
    static constexpr int kValueIds[16] = {2127, 2129, 2131, 2133, 2160, 2120, 2123, 2135,
                                          2137, 2139, 2141, 2143, 2145, 2147, 2158, 2126};

    CDocumentInfoDialog(std::wstring path, CFwWnd* parent = nullptr);

    // DoModal answers 1 on Enter, 2 on 閉じる.

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_path;
};

}  // namespace filer
