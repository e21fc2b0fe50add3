#pragma once
// CSampleSwitchDialog (423 "サンプル切替"): the installed sample sets of the
// back side; the one chosen becomes the current set of the back side and of
// every material category that has a set of that name.
#include <string>
#include <vector>

#include "card/DraftDialog.h"

class CContentLocator;

class CSampleSwitchDialog : public CDraftDialog {
public:
    static constexpr UINT kTemplateId = 423;
    static constexpr int kList = 5078;
    // OK with no set chosen.
    static constexpr INT_PTR kNothingChosen = 3;
    // The categories that follow the back side's set when they have one of its name.
    static constexpr int kFollowingCategories[] = {1, 2, 4, 5, 6, 7, 8, 9};

    explicit CSampleSwitchDialog(CContentLocator& locator) : CDraftDialog(kTemplateId), m_locator(locator) {}

    // The sets as listed (code page 932; CD sets end in ":CD").
    const std::vector<std::string>& GetSets() const { return m_sets; }

protected:
    void OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    // Ends with OK when another set was chosen, cancel when the same one.
    void OnOK();

    CContentLocator& m_locator;
    std::vector<std::string> m_sets;
    int m_startPosition = -1;
};
