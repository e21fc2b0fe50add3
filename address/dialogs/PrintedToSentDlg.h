#pragma once
// CPrintedToSentDlg: turns the print marks into send records ("印刷済みを
// 送記録へ設定"): for the records whose chosen side is printed, the chosen
// kind's year gets 送 (or 喪 for the kind that takes it).
#include <windows.h>

#include <vector>

#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

class CPrintedToSentProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 103;
    CPrintedToSentProfile();
    std::int32_t kindIndex = 0;
    std::int32_t year = 0;  // 0: the coming greeting year
    std::int32_t target = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

struct PrintedToSent {
    int target = 0;  // 0 front or back printed, 1 front, 2 back, 3 both
    int slot = 0;    // send/receive kind, 1-10
    int year = 0;
    int value = 0;   // 0 送, 1 喪
};

// The one engine call; 0 when the engine took it.
int ApplyPrintedToSent(const PrintedToSent& choice);

// The year greeting cards are made for: this one, the next from September on.
int GreetingYear(const SYSTEMTIME& now);

class CPrintedToSentDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3513;
    static constexpr int kKindBox = 12063;
    static constexpr int kYear = 12064;
    static constexpr int kYearSpin = 10475;
    static constexpr int kTargetBox = 12065;
    static constexpr int kValueBox = 12066;

    explicit CPrintedToSentDlg(CFwWnd* parent = nullptr) : CQxDialog(kTemplateId, parent)
    {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
    }
    const PrintedToSent& Choice() const { return m_choice; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void FollowKind();

    CPrintedToSentProfile m_profile;
    std::vector<int> m_slots;  // per kind line
    int m_mourningSlot = 0;
    PrintedToSent m_choice;
};
