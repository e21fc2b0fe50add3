#pragma once
// CSortDlg: up to three sort keys, each an item with its order and with the
// records whose item is blank put first or last ("並べ替え"). OK sorts the
// book's list and remembers the keys for the next time.
#include <windows.h>

#include <array>
#include <vector>

#include "services/settings/DialogProfile.h"
#include "runtime/core/SprData.h"
#include "uilib/dialog/QxDialog.h"

// The remembered keys: per key its order (0 昇順, 1 降順), blank place
// (0 先頭, 1 末尾), item id and whether it is used.
class CSortProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 1;
    CSortProfile();
    std::array<std::int16_t, 3> order{0, 0, 0};
    std::array<std::int16_t, 3> blanks{1, 1, 1};
    std::array<std::int16_t, 3> item{15, 0, 0};
    std::array<std::int16_t, 3> used{1, 0, 0};
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

struct SortKeyChoice {
    int item = 0;
    int order = 1;   // 1 ascending, 2 descending
    int blanks = 2;  // 1 first, 2 last
};

// The engine's sort table: the keys in rows 1..3 without gaps, the rows
// after them left at their start values.
CSprData BuildSortTable(const std::vector<SortKeyChoice>& keys);

class CSortDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2500;
    static constexpr int kUsed[3] = {10394, 10395, 10396};
    static constexpr int kItemBox[3] = {10003, 10004, 10005};
    static constexpr int kAscending[3] = {10007, 10011, 10015};
    static constexpr int kDescending[3] = {10008, 10012, 10016};
    static constexpr int kBlanksFirst[3] = {10009, 10013, 10017};
    static constexpr int kBlanksLast[3] = {10010, 10014, 10018};
    static constexpr DWORD kSameItemTwice = 0x0F80114C;
    static constexpr DWORD kNoKey = 0x0F8010B7;

    explicit CSortDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Used(int key) const;
    int Position(int key) const;
    int ItemAt(int position) const;
    void UpdateKey(int key);
    void Check(int first, int second, bool firstOn);

    CSortProfile m_profile;
    std::vector<int> m_itemIds;
};
