#pragma once
// CAddrFileSearchProgressDlg: the modeless window of a running file search;
// it shows the folder being searched and takes 中止.
#include "address/dialogs/FileSearchProgress.h"
#include "uilib/dialog/QxDialog.h"

class CAddrFileSearchProgressDlg : public CQxDialog, public IFileSearchProgress {
public:
    static constexpr UINT kTemplateId = 3063;
    static constexpr int kFolderText = 11012;

    CAddrFileSearchProgressDlg() { m_wDialogOptions |= kDialogNoWindowless; }

    bool PumpMessages() override;
    void ShowFolder(const std::wstring& path) override;
    bool Aborted() const { return m_aborted; }

protected:
    void OnCancel() override;

private:
    bool m_aborted = false;
};
