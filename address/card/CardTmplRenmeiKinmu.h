#pragma once
// CCardTmplRenmeiKinmu: the 住所 tab of the tabbed card: the address page
// with the phone and memo, and below it the joint names, or on a tab with
// company items the company, departments and title of that tab.
#include "address/card/CardTmplJusyo.h"

class CCardTmplRenmeiKinmu : public CCardTmplJusyo {
public:
    static constexpr int kTemplateId = 1023;

    CCardTmplRenmeiKinmu();
    // Whether the company lines stand in the place of the joint names.
    bool ShowsCompany() const { return m_companyShown; }

protected:
    void SetTabButtons(int tab) override;

private:
    void ShowRows(bool company);

    bool m_companyShown = false;  // the template shows the joint names
};
