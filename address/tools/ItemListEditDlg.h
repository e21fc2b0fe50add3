#pragma once
// CItemListEditDlg: "項目リストの編集": the eight lists of ready-made values
// the address entry offers (honorifics, relations, companies, ...), edited
// on a working copy and written back all together on OK.
// CAddListItemDlg: the text of one entry, added or changed.
#include <windows.h>

#include <array>
#include <string>

#include "address/tools/core/EntryListEdit.h"
#include "uilib/dialog/QxDialog.h"

class CAddListItemDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2504;
    static constexpr int kLabel = 10047, kText = 10048;
    static constexpr DWORD kEmptyEntry = 0x0F8010B4;

    // The list's tab (its length limit and caption); text for a change,
    // adding when change is false.
    CAddListItemDlg(int tab, bool change, std::wstring text = {});
    const std::wstring& Text() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_tab;
    bool m_change;
    std::wstring m_text;
};

class CItemListEditDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2503;
    static constexpr int kTabs = 10041, kList = 10045;
    static constexpr int kAdd = 10042, kChange = 10043, kDelete = 10044;
    static constexpr int kTop = 10046, kUp = 10039, kDown = 10040;
    static constexpr int kListCount = 8;

    CItemListEditDlg();

    // The caption of a list's tab and the length of its entries.
    static const wchar_t* Caption(int tab);
    static int MaxLength(int tab);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    int Tab() const;
    int Selected() const;  // 1-based line, 0 for none
    void ShowTab(int tab);
    void Refill(int select);
    void UpdateButtons();
    void Add();
    void Change();
    void Remove();
    void Move(int id);

    std::array<qn::tools::CEntryList, kListCount> m_lists;
};
