#pragma once
// CCardTmplList: the 連絡先 tab: the record's contact items of every address
// tab (phones, numbers, mail and web addresses) as a list of name and
// value, the items and their order as the display settings choose. A value
// is edited in place; the action button opens a mail or web address.
#include <vector>

#include "address/card/CardChild.h"

class CCardTmplList : public CCardChild {
public:
    static constexpr int kTemplateId = 1017;
    static constexpr int kEditButton = 16685;
    static constexpr int kSettingsButton = 16686;
    static constexpr int kActionButton = 16687;
    static constexpr int kList = 16985;
    static constexpr int kInPlaceEdit = 16486;
    static constexpr DWORD kMsgBadSettings = 0x0F80000A;
    static constexpr DWORD kMsgMailFailed = 0x0F800947;
    static constexpr DWORD kMsgWebFailed = 0x0F80116F;

    bool CreatePage(int templateId, CCardEntryHost* container) override;
    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const std::vector<int>& RowItems() const { return m_rows; }
    // Rebuilds the rows from the stored settings.
    bool BuildList();
    void StartEdit(int row);
    void EndEdit(bool commit);
    bool IsEditing() const { return m_editRow >= 0; }
    void OpenSelectedLink();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    int SelectedRow() const;
    void UpdateActionButton();
    void RunSettings();

    std::vector<int> m_rows;  // the item of each row
    int m_editRow = -1;
};
