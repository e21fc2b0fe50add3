#pragma once
// CAddrSaveDetailDlg (詳細 of saving a book under a name): file name, title,
// keywords, a password and the read-only save. A book that already has a
// password shows a placeholder in its place; left as it is, the stored
// password stays and is never read back into the dialog.
#include <string>

#include "uilib/dialog/QxDialog.h"

class CAddrSaveDetailDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3110;
    static constexpr int kFolderText = 11087, kFileName = 11093, kTitle = 11094, kKeyword = 11095;
    static constexpr int kPasswordOn = 11096, kPassword = 11097, kReadOnly = 11098;
    static constexpr int kMaxPassword = 15;
    static constexpr DWORD kEmptyPassword = 0x0300006A;

    explicit CAddrSaveDetailDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }
    ~CAddrSaveDetailDlg() override;

    // In: what the dialog shows; out after OK: what the user left there.
    std::wstring folder;
    std::wstring fileName;
    std::wstring title;
    std::wstring keyword;
    bool passwordOn = false;
    // In: the book has a password of its own (the placeholder is shown).
    // Out: the placeholder was left untouched.
    bool keepPassword = false;
    // Out: the new password (empty with keepPassword or without a password).
    std::wstring password;
    bool readOnly = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnablePassword();
};
