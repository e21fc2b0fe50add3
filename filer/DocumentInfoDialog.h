#pragma once
// "文書情報": the document properties of one file. The file dialog's list
// opens it read-only (the four editable rows 見出し, ｷｰﾜｰﾄﾞ, 会社名 and
// 現在編集者 cannot change); opened for editing, OK writes those four back to
// the file when any of them changed.
#include <array>
#include <string>

#include "uilib/dialog/QxDialog.h"

namespace filer {

class CDocumentInfoDialog : public CQxDialog {
public:
    static constexpr UINT kTemplate = 31023;
    // The value controls, in the order of the file's property rows.
    static constexpr int kValueIds[16] = {2127, 2129, 2131, 2133, 2160, 2120, 2123, 2135,
                                          2137, 2139, 2141, 2143, 2145, 2147, 2158, 2126};

    // The edits in the order they are written: title, keywords, company,
    // current editor.
    static constexpr int kEditIds[4] = {2120, 2123, 2158, 2126};

    CDocumentInfoDialog(std::wstring path, CFwWnd* parent = nullptr, bool readOnly = true);

    // DoModal answers 1 on Enter (and on OK after writing), 2 on 閉じる or
    // キャンセル.
    bool Changed() const { return m_changed; }

protected:
    // Whether the four texts may be written; all are accepted here.
    virtual bool ValidateTexts(const std::array<std::wstring, 4>& texts);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // 0 when written; the failure's message was shown otherwise.
    int WriteTexts(const std::array<std::wstring, 4>& texts);

    std::wstring m_path;
    bool m_readOnly;
    bool m_changed = false;
    std::array<std::wstring, 4> m_startTexts;
};

}  // namespace filer
