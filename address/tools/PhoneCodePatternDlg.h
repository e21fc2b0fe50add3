#pragma once
// CPhoneCodePatternDlg: "電話局番変更パターン選択": the renumberings the
// program knows, one a line, to take one as a before/after pattern.
#include <windows.h>

#include <string>
#include <vector>

#include "address/assist/core/CodeChangeRules.h"
#include "uilib/dialog/QxDialog.h"

class CPhoneCodePatternDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2520;
    static constexpr int kList = 10392;

    explicit CPhoneCodePatternDlg(std::vector<qn::assist::CodeChangeRule> rules);
    // The chosen line's patterns; false when either is empty.
    bool Chosen(std::string& before, std::string& after) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    FW_DECLARE_MESSAGE_MAP()

private:
    std::vector<qn::assist::CodeChangeRule> m_rules;
    int m_chosen = -1;
    SIZE m_minimum{};  // the size it opens with
    SIZE m_client{};
};
