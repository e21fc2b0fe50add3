#pragma once
// CAutoConvertListDlg (他社製住所録ファイルの自動変換, 2546): the progress of
// the search and the conversion, modeless over the conversion dialog; 中止
// sets the flag the run tests.
#include <string>

#include "uilib/dialog/QxDialog.h"

class CAutoConvertListDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2546;
    static constexpr int kPhase = 10473, kFolder = 10476, kPath = 10474, kArrow = 10478, kOutput = 10475;

    explicit CAutoConvertListDlg(CFwWnd* parent) : CQxDialog(kTemplateId, parent)
    {
        m_wDialogOptions |= kDialogNoWindowless;
    }
    bool Cancelled() const { return m_cancelled; }
    const bool* CancelFlag() const { return &m_cancelled; }
    void ShowFolder(const std::wstring& folder);
    // Searching: the folder being searched; converting: the file and its new name.
    void ShowSearching(const std::wstring& folder);
    void ShowConverting(const std::wstring& source, const std::wstring& output);

protected:
    void OnCancel() override { m_cancelled = true; }

private:
    bool m_cancelled = false;
};
