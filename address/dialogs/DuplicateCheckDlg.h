#pragma once
// CDuplicateCheckDlg: finds the records that agree on up to three chosen
// items ("重複データのチェック"), lists the groups, and then deletes every
// record of each group but its first, selects them all or narrows the list
// to them. The opener holds the undo step around it.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

// The remembered choice: three item ids, which of the three are used, the action.
class CDuplicateCheckProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 64;
    CDuplicateCheckProfile();
    std::array<std::int16_t, 3> item{14, 1, 0};
    std::array<std::int16_t, 3> used{1, 0, 0};
    std::int16_t action = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

struct DuplicateGroupRow {
    std::vector<std::int32_t> rids;       // the engine's order
    std::vector<std::u16string> values;   // one per checked field
};

enum DuplicateAction { kDeleteAllButFirst = 0, kSelectAll = 1, kFilterToThem = 2 };

// The records an action works on, group by group in order: every record
// but each group's first for deleting, every record otherwise.
std::vector<std::int32_t> RecordsForAction(const std::vector<DuplicateGroupRow>& groups, int action);

class CDuplicateCheckDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2524;
    static constexpr int kUsed[3] = {10400, 10402, 10404};
    static constexpr int kItemBox[3] = {10401, 10403, 10405};
    static constexpr int kCheckStart = 10406, kList = 10407;
    static constexpr int kActions[3] = {10408, 10409, 10410};
    static constexpr DWORD kSameItemTwice = 0x0F80114C;
    static constexpr DWORD kNoItem = 0x0F80114A;
    static constexpr DWORD kNoDuplicates = 0x0F80114B;
    static constexpr DWORD kTableUnreadable = 0x0F800001;

    explicit CDuplicateCheckDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

    const std::vector<DuplicateGroupRow>& Groups() const { return m_groups; }
    // -1 when the user stopped it, else how many records were selected.
    int SelectDuplicates();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        int id = 0;
        int width = 0;  // in characters
        std::wstring name;
    };
    bool Used(int field) const;
    int Position(int field) const;
    int Action() const;
    void UpdateEnabling();
    void CheckStart();
    void FillList(const std::vector<int>& fields);
    void ClearList();

    CDuplicateCheckProfile m_profile;
    std::vector<Item> m_items;
    std::vector<DuplicateGroupRow> m_groups;
};
