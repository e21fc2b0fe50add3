#pragma once
// CFilterByConditionDlg (条件を指定して絞り込み): the user picks an item,
// fills in a text, send/receive, mark or date condition for it and narrows
// the book as often as wanted, anew, further (AND) or adding (OR). The
// filter lives in the engine and stays after the dialog closes.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "address/dialogs/FilterCondition.h"
#include "runtime/core/SprData.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

// Dialog profile 7: values 1-20 as numbered, 21-30 the content-text history.
class CFilterConditionProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 7;
    CFilterConditionProfile();
    void ExchangeItem(int item, int kind, int mode) override;
    bool Save() { return Load(kExchangeSave); }
    int& Value(int n) { return values[static_cast<std::size_t>(n - 1)]; }

    std::array<int, 20> values{};
    std::array<std::wstring, kFilterHistoryMax> history;
};

class CFilterByConditionDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2510;
    static constexpr int kTarget = 10123;
    static constexpr int kNew = 10126, kAnd = 10127, kOr = 10128;
    static constexpr int kText = 10131, kTextMatch = 10132, kCase = 10133, kWidth = 10134, kKana = 10135;
    static constexpr int kSent = 10139, kReceived = 10140, kSendRecvMatch = 10141, kYear = 10142;
    static constexpr int kMark = 10145, kMarkEqual = 10146, kMarkNotEqual = 10147;
    static constexpr int kDateLevel = 10159, kOnDate = 10160, kRange = 10161, kBefore = 10162, kAfter = 10163;
    static constexpr int kFirstDate[3] = {10164, 10165, 10166};
    static constexpr int kSecondDate[3] = {10167, 10168, 10169};
    static constexpr int kRun = 10374, kClear = 10376;
    static constexpr DWORD kBadCondition = 0x0F80111A;

    // refreshPanes: the panes show the new list; clearFilter: the main
    // window's 絞り込み解除.
    CFilterByConditionDlg(std::function<void()> refreshPanes, std::function<void()> clearFilter,
                          CFwWnd* parent = nullptr);

    int ValidateCondition();
    int BuildCondition();
    void SaveSettings();
    void ExecuteFilter();
    const CSprData& Condition() const { return m_condition; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

private:
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool Checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }
    int Number(int id) const;
    void SetNumber(int id, int value);
    int Selected(int id) const;  // 1-based, 0 when none
    std::u16string ContentText() const;
    bool ReadItems();
    FilterConditionKind KindAt(int position) const;
    int ItemAt(int position) const;
    void ShowKind(FilterConditionKind kind, bool show);
    void TargetChanged();
    bool Mourning() const;
    void FillSendRecvMatches();
    void FillMarks();
    void FillHistory();
    void UpdateDateFields();
    void LimitDay(const int (&row)[3]);
    void UpdateFilterState();
    int Method() const;
    void Fail(bool opening, DWORD code);
    template <typename Handler>
    void Guarded(bool opening, Handler handler);

    std::function<void()> m_refreshPanes;
    std::function<void()> m_clearFilter;
    CFilterConditionProfile m_profile;
    std::vector<int> m_itemIds;
    std::vector<int> m_itemKinds;
    CSprData m_sendRecvItems;
    CSprData m_condition;
    CSprData m_options;
    FilterConditionKind m_kind = FilterConditionKind::kNone;
    FilterConditionKind m_runKind = FilterConditionKind::kNone;
    bool m_lastMourning = true;
    std::vector<std::u16string> m_history;
};
