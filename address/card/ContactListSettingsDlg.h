#pragma once
// CContactListSettingsDlg: which contact items the card's contact list
// shows (checked rows) and in which order (↑/↓). It takes the two lists as
// text and gives them back changed on OK; Cancel leaves them.
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CContactListSettingsDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3507;
    static constexpr int kList = 12027;
    static constexpr int kUp = 12036;
    static constexpr int kDown = 12037;
    static constexpr DWORD kMsgBadSettings = 0x0F80000A;

    CContactListSettingsDlg(std::string& order, std::string& shown);

    // The rows' items, in row order (for tests).
    const std::vector<int>& Order() const { return m_order; }
    void MoveSelected(bool up);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    int Selected() const;
    void UpdateButtons();

    std::string& m_orderText;
    std::string& m_shownText;
    std::vector<int> m_order;
};
