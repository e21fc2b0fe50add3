#pragma once
// CCardTmplPrivateMini: one personal item of all five persons side by
// side, as the chooser picks it: the birthdays with the ages, sex or blood
// type (choices), or one of the text items.
#include "address/card/CardChild.h"

class CCardTmplPrivateMini : public CCardChild {
public:
    static constexpr int kTemplateId = 1129;
    static constexpr int kChooser = 17085;
    static constexpr int kFirstAge = 16785;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Shows the item of a chooser entry (0 生年月日 … 6 メモ).
    void Choose(int entry);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowAges(int rid);
    void ShowNames(int rid);

    int m_textItem = 65;    // the main person's item the text edits show
    int m_choiceItem = 62;  // and the choice boxes
};
