#pragma once
// CJoinOptionsDlg (連結オプション): where a space goes when the columns of
// an imported file are joined into one item: one switch for each gap
// between two neighbouring parts (割付1 … 割付6).
#include <windows.h>

#include <array>
#include <string>

#include "uilib/dialog/QxDialog.h"

class CJoinOptionsDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3048;
    static constexpr int kNamePlace = 11168, kGapList = 11155, kAllOn = 11002, kAllOff = 11003;
    static constexpr int kGaps = 5;
    using Gaps = std::array<bool, kGaps>;  // true: a space between part g and g+1

    CJoinOptionsDlg(std::wstring itemName, const Gaps& gaps, CFwWnd* parent = nullptr);
    // After OK: the switches as the user left them; the caller's otherwise.
    const Gaps& GetGaps() const { return m_gaps; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HWND GapList() const { return ::GetDlgItem(m_hWnd, kGapList); }
    bool Checked(int gap) const;
    void CheckAll(bool on);
    void UpdateButtons();

    std::wstring m_itemName;
    Gaps m_gaps;
    bool m_filling = true;  // the dialog itself is setting the switches
};
