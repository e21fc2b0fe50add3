#pragma once
// CUserItemNamesDlg: the names of the seven user items ("ユーザー項目名の
// 変更": ユーザーメモ1-5 and ユーザーチェック1-2, items 112-118). A name may
// not be empty, may not be another column's name and may not be given twice.
#include <windows.h>

#include <array>
#include <string>

#include "uilib/dialog/QxDialog.h"

class CUserItemNamesDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3508;
    static constexpr int kFirstItem = 112;
    static constexpr std::size_t kItems = 7;
    static constexpr std::size_t kMaxNameChars = 12;
    static constexpr std::array<int, kItems> kEdits = {12045, 12046, 12048, 12050, 12052, 12054, 12056};
    static constexpr DWORD kEmptyName = 0x0F80111E;
    static constexpr DWORD kOtherItemsName = 0x0F801179;
    static constexpr DWORD kNamesAlike = 0x0F80117A;
    using Names = std::array<std::wstring, kItems>;

    CUserItemNamesDlg(const Names& current, CFwWnd* parent = nullptr);
    const Names& NewNames() const { return m_names; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void Refuse(DWORD code, std::size_t field, const std::wstring& insert);

    Names m_current;
    Names m_names;
};

// The names of items 112-118 as the book holds them; false when one cannot
// be read or is empty (the dialog is then not offered).
bool ReadUserItemNames(CUserItemNamesDlg::Names& names);
// Writes the seven names as one undo step; 0, or -1 with the engine's error pending.
int WriteUserItemNames(const CUserItemNamesDlg::Names& names);
