#pragma once
// CCardTmplHitokotoThree: the 送受 tab's greeting page: three years of one
// card kind, each with its send and receive marks and its greeting, and the
// buttons that step the years.
#include "address/card/CardTmplHitokoto.h"

class CCardTmplHitokotoThree : public CCardTmplHitokoto {
public:
    static constexpr int kTemplateId = 1041;
    static constexpr int kEarlier = 16685;
    static constexpr int kLater = 16686;
    static constexpr int kFirstYearLabel = 16785;
    static constexpr int kFirstSignLabel = 16788;

    CCardTmplHitokotoThree() : CCardTmplHitokoto(3, true, true) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SetFirstYear(int year) override;

private:
    void ShowYears();
    int Step(int step) const;
};
