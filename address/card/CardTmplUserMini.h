#pragma once
// CCardTmplUserMini: the user memos one at a time, with arrows to the
// previous and next memo, and the two user checks.
#include "address/card/CardTmplUser.h"

class CCardTmplUserMini : public CCardTmplUser {
public:
    static constexpr int kTemplateId = 1121;
    static constexpr int kPrevious = 16688;
    static constexpr int kNext = 16689;

    void ShowMemo(int memo);
    int MemoShown() const { return m_memo; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_memo = 1;
};
