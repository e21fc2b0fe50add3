#pragma once
// CCardTmplPrivate: the 個人 tab: sex, blood type, birthday (with the
// age), former surname, nickname, hobby and memo of the person chosen by
// the five buttons (本人, 連名1-4), and the head person of the addressee
// block. The main person's name is edited on the name page and only shown
// here. The person chosen stays chosen for the next record.
#include "address/card/CardChild.h"
#include "address/card/CardPersonSwitch.h"

class CCardTmplPrivate : public CCardChild {
public:
    static constexpr int kTemplateId = 1042;
    static constexpr int kFirstPersonButton = 16585;
    static constexpr int kNameControl = 16485;
    static constexpr int kHonorificControl = 17185;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Person() const { return m_switch.Person(); }
    void SelectPerson(int person);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCardPersonSwitch m_switch;
};
