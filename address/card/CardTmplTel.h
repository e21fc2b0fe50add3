#pragma once
// CCardTmplTel: the contact page: phone, mobile, one of the numbers (FAX,
// Pベル, PHS) and one of the two mail addresses as two small lists choose,
// and the web address, all of the address tab the card shows. The kinds
// chosen stay for the next record and the next card.
#include "address/card/CardTmplJusyoBase.h"

class CCardTmplTel : public CCardTmplJusyoBase {
public:
    static constexpr int kTemplateId = 1032;
    static constexpr int kNumberKindList = 17085;
    static constexpr int kMailKindList = 17086;

    CCardTmplTel();

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Puts the field of a list on the role of the kind chosen; read shows
    // the new item's text.
    void TakeKind(int list, int index, bool read);
    void ShowButtons();
};
