#pragma once
// The old-address conversion's dialogs: the choice of addresses and records
// (COldAddrConvertDlg), the progress with its stop button and the list of
// what was converted (COldAddrProgressDlg, modeless), the choice among
// several new addresses (COldAddrCandidateDlg) and the check of one record
// before it is written (COldAddrEditDlg). All carry "旧住所一括変換".
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "address/tools/AddressTabList.h"
#include "address/tools/RecordRangeBox.h"
#include "address/tools/core/OldAddressDictionary.h"
#include "uilib/dialog/QxDialog.h"

// What the two question dialogs end with besides OK.
inline constexpr INT_PTR kOldAddrSkip = 2, kOldAddrStop = 4;

class COldAddrConvertDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3523;
    static constexpr int kTarget = 12079, kConfirm = 12075;
    static constexpr int kAllShown = 12080, kRun = 12082, kSelected = 12088;
    static constexpr int kFrom = 12084, kTo = 12085;

    COldAddrConvertDlg();
    int RangeCode() const { return m_rangeCode; }
    int From() const { return m_from; }
    int To() const { return m_to; }
    const std::vector<AddressTab>& Tabs() const { return m_chosen; }
    bool Confirm() const { return m_confirm; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CRecordRangeBox m_range;
    std::vector<AddressTab> m_tabs, m_chosen;
    int m_rangeCode = 2, m_from = 0, m_to = 0;
    bool m_confirm = false;
};

class COldAddrProgressDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3522;
    static constexpr int kStatus = 12094, kCount = 12104, kList = 12098, kButton = 12095;

    // A window made with new that deletes itself once destroyed.
    explicit COldAddrProgressDlg(int total);
    void ShowPosition(int position);
    // Two lines, the old address and " → " the new; the second chosen.
    void AddConverted(const std::array<std::u16string, 3>& before, const std::array<std::u16string, 3>& after);
    void Finish();
    // The window is there and 中止 was not pressed; lets its clicks through first.
    bool CanGoOn();
    int Converted() const { return m_converted; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    int m_total;
    int m_converted = 0;
    bool m_finished = false;
    bool m_stopped = false;
};

class COldAddrCandidateDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3521;
    static constexpr int kSource = 12100, kCandidates = 12091, kStop = 12101;

    // record: postal code, line 1, line 2, name, company (shown when withCompany).
    COldAddrCandidateDlg(std::vector<qn::tools::OldAddressCandidate> candidates,
                         std::array<std::u16string, 5> record, bool withCompany);
    // The index among the candidates given of the one chosen.
    int Chosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<qn::tools::OldAddressCandidate> m_candidates;
    std::vector<int> m_shown;  // candidate index per line
    std::array<std::u16string, 5> m_record;
    bool m_withCompany;
    int m_chosen = -1;
};

class COldAddrEditDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3520;
    static constexpr int kOld[3] = {12097, 12098, 12099};
    static constexpr int kNew[3] = {12100, 12101, 12102};
    static constexpr int kStop = 12103;

    // New postal code and lines, then the old ones.
    COldAddrEditDlg(std::array<std::u16string, 3> now, std::array<std::u16string, 3> was);
    const std::array<std::u16string, 3>& Now() const { return m_now; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::array<std::u16string, 3> m_now, m_was;
};

// "〒%s %s%s%s%s" with " (%s)" for a note.
std::u16string OldAddrCandidateLine(const qn::tools::OldAddressCandidate& candidate);
