#pragma once
// CBulkEntryDlg: one value into one item of many records at once ("データ
// 一括入力"): a text, a send/receive record of a year or a mark, for all
// displayed records, a run of them, the selected ones or, for marks, those
// that hold a given mark. The dialog only chooses and checks;
// ApplyBulkEntry makes the one engine call.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "address/dialogs/TextHistory.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

class CBulkEntryProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 13;
    static constexpr std::size_t kHistory = 10;
    CBulkEntryProfile();
    std::int32_t item = 1;
    std::int32_t range = 0;
    std::int32_t sendOrReceive = 0;  // 0 send, 1 receive
    std::int32_t year = 0;           // 0: this year
    std::int32_t valuePosition = 1;
    std::int32_t markPosition = 1;
    std::array<std::wstring, kHistory> texts;  // most recent first
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};


struct BulkEntry {
    int kind = 0;  // 1 text, 2 send/receive record, 3 mark
    int item = 0;
    int range = 0;  // 1 holding the condition mark, 2 all shown, 3 from..to, 4 selected
    int from = 0, to = 0;
    std::wstring text;
    int value = 0;          // send/receive: 1 recorded, 2 喪, 3 no record
    int sendOrReceive = 0;  // 1 send, 2 receive
    int year = 0;
    int mark = 0, conditionMark = 0;  // 1-based in the item's mark list
};

// The one engine call of the entry; 0 when the engine took it.
int ApplyBulkEntry(const BulkEntry& entry);

class CBulkEntryDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2512;
    static constexpr int kItemBox = 10180;
    static constexpr int kTextBox = 10188;
    static constexpr int kSend = 10193;
    static constexpr int kReceive = 10194;
    static constexpr int kYear = 10195;
    static constexpr int kYearSpin = 10474;
    static constexpr int kValueBox = 10196;
    static constexpr int kMarkBox = 10198;
    static constexpr int kHoldingMark = 10199;
    static constexpr int kAllShown = 10182;
    static constexpr int kFromTo = 10183;
    static constexpr int kSelected = 10184;
    static constexpr int kConditionBox = 10453;
    static constexpr int kConditionCount = 10454;
    static constexpr int kShownCount = 10176;
    static constexpr int kSelectedCount = 10177;
    static constexpr int kFrom = 10185;
    static constexpr int kTo = 10186;
    static constexpr DWORD kBadRun = 0x0F8010CD;
    static constexpr DWORD kTooLong = 0x0F801119;
    static constexpr DWORD kNoRecordHoldsMark = 0x0F801195;
    static constexpr DWORD kAskToEnter = 0x0F80111C;

    CBulkEntryDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }
    // 1 the front document mark, 2 the back one, 0 the item used last.
    void SetPreselection(int preselection) { m_preselection = preselection; }
    const BulkEntry& Entry() const { return m_entry; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateKey(MSG* msg) override;

private:
    struct Item {
        int id;
        int type;
        std::wstring name;
    };
    int KindOf(int type) const;
    const Item* CurrentItem() const;
    int RangeIndex() const;
    void CheckRange(int index);
    void ShowKind(int kind);
    void FillValues();
    void FillMarks();
    void UpdateConditionCount();
    int ConditionCount() const;
    bool CanMourn() const;

    CBulkEntryProfile m_profile;
    int m_preselection = 0;
    int m_kind = 0;
    bool m_valuesMourn = false;
    std::vector<Item> m_items;
    std::vector<int> m_mournKinds;  // per send/receive kind: 1 when it takes 喪
    std::vector<std::wstring> m_marks;
    std::wstring m_countFormat;
    BulkEntry m_entry;
};
