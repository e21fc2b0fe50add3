#pragma once
// CPhoneCodeChangeDlg: "電話局番一括変更": rewrites the phone numbers of a
// range of records, by every renumbering in force or by up to three patterns
// of the user's own. The dialog builds the engine's lists; the command makes
// the one engine call.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "address/assist/core/CodeChangeRules.h"
#include "address/tools/RecordRangeBox.h"
#include "runtime/core/SprData.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

class CPhoneCodeChangeProfile : public CDialogProfile {
public:
    CPhoneCodeChangeProfile();
    void ExchangeItem(int item, int kind, int mode) override;
    bool Save() { return Load(kExchangeSave); }
    std::int32_t method = 0;  // 0 every renumbering, 1 own patterns
    std::int32_t range = 0;
};

struct PhoneCodeChange {
    CSprData items, before, after;
    int range = 0, from = 0, to = 0;
};

class CPhoneCodeChangeDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2516;
    static constexpr int kAllRules = 10237, kOwnPatterns = 10238;
    static constexpr int kBefore[3] = {10239, 10240, 10241};
    static constexpr int kAfter[3] = {10242, 10243, 10244};
    static constexpr int kArrow[3] = {10245, 10246, 10247};
    static constexpr int kBrowse[3] = {10248, 10249, 10250};
    static constexpr int kAllShown = 10252, kRun = 10253, kSelected = 10254;
    static constexpr int kFrom = 10255, kTo = 10256;
    static constexpr DWORD kBadPatterns = 0x0F80111A;
    static constexpr DWORD kAskToChange = 0x0F80111C;

    CPhoneCodeChangeDlg();
    const PhoneCodeChange& Result() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool EnsureList();
    void EnablePatterns();
    void FillAfter(int row);
    void Browse(int row);

    CPhoneCodeChangeProfile m_profile;
    CRecordRangeBox m_range;
    std::vector<qn::assist::CodeChangeRule> m_rules;
    bool m_loaded = false;
    PhoneCodeChange m_result;
};

// The one engine call of a confirmed dialog, inside the caller's undo step;
// 0 when the engine took it.
int ApplyPhoneCodeChange(const PhoneCodeChange& change);
