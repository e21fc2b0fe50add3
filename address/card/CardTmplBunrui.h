#pragma once
// CCardTmplBunrui: the groups of the address book, each with a check box
// that shows whether the record belongs to it. Checking or unchecking a
// group adds the record to it or takes it out at once.
#include "address/card/CardChild.h"

class CCardTmplBunrui : public CCardChild {
public:
    static constexpr int kTemplateId = 1122;
    static constexpr int kList = 16985;
    static constexpr int kLabel = 7014;
    static constexpr int kGroupsButton = 16685;  // on the 1022 tab only

    bool CreatePage(int templateId, CCardEntryHost* container) override;
    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnCheckChanged(int position, bool checked);

    bool m_filling = false;  // checks set by the fill are no user's
};
