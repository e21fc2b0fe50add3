#pragma once
// CCardTmplNamePrivate: the addressee block of the greeting panel, shown
// only: the names, one personal item of each person chosen from the list,
// and the address the card goes to. CCardTmplNamePrivate_J shows the joint
// names for a private address, CCardTmplNamePrivate_C the company lines for
// an address with company items. The item chosen is kept from run to run.
#include "address/card/CardChild.h"

class CCardTmplNamePrivate : public CCardChild {
public:
    static constexpr int kChooser = 17085;
    static constexpr int kMainName = 16492;
    static constexpr int kMainItem = 16485;
    static constexpr int kFirstLine = 16486;  // joint persons' items or the company lines
    static constexpr int kAddressLabel = 16785;
    static constexpr int kAddressLine1 = 16490;
    static constexpr int kAddressLine2 = 16491;

    explicit CCardTmplNamePrivate(bool company) : m_company(company) {}
    bool LoadRecord(int rid) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int ChosenField() const;
    bool m_company;
};

class CCardTmplNamePrivate_J : public CCardTmplNamePrivate {
public:
    static constexpr int kTemplateId = 1058;
    CCardTmplNamePrivate_J() : CCardTmplNamePrivate(false) {}
};

class CCardTmplNamePrivate_C : public CCardTmplNamePrivate {
public:
    static constexpr int kTemplateId = 1061;
    CCardTmplNamePrivate_C() : CCardTmplNamePrivate(true) {}
};
