#pragma once
// CBulkGroupAssignDlg: "グループへの一括登録": adds the records of a range to
// the ticked groups, takes them out of them, or makes them the records' only
// groups. The dialog chooses, checks and keeps the ticks with the book; the
// command makes the one engine call.
#include <windows.h>

#include <cstdint>

#include "address/tools/RecordRangeBox.h"
#include "runtime/core/SprData.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

class CBulkGroupAssignProfile : public CDialogProfile {
public:
    CBulkGroupAssignProfile();
    void ExchangeItem(int item, int kind, int mode) override;
    bool Save() { return Load(kExchangeSave); }
    std::int32_t method = 0;
    std::int32_t range = 0;
};

struct BulkGroupAssignment {
    int method = 0;  // 1 add, 2 take out, 3 only these
    CSprData groups;  // the ticked group numbers at 1, 2, ...
    int range = 0, from = 0, to = 0;
};

class CBulkGroupAssignDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2517;
    static constexpr int kAdd = 10263, kRemove = 10264, kOnly = 10265;
    static constexpr int kGroupList = 10266;
    static constexpr int kAllShown = 10368, kRun = 10369, kSelected = 10370;
    static constexpr int kFrom = 10371, kTo = 10372;
    static constexpr DWORD kNoGroupTicked = 0x0F8010DA;
    static constexpr DWORD kAskToChange = 0x0F80111C;

    CBulkGroupAssignDlg();
    const BulkGroupAssignment& Result() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int Method() const;
    CBulkGroupAssignProfile m_profile;
    CRecordRangeBox m_range;
    BulkGroupAssignment m_result;
};

// The one engine call of a confirmed dialog, inside the caller's undo step;
// 0 when the engine took it.
int ApplyBulkGroupAssignment(const BulkGroupAssignment& assignment);
