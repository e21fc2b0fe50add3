#pragma once
// CCardTmplUser: the user memos 1-5 and the user checks 1-2 of a record,
// under the names the user gave them in the address book.
#include "address/card/CardChild.h"

class CCardTmplUser : public CCardChild {
public:
    static constexpr int kFirstCaption = 16785;
    static constexpr int kCheck1 = 16885;
    static constexpr int kCheck2 = 16886;
    static constexpr int kItemNamesButton = 16686;  // the user item names dialog

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ReadCaptions();
    void ShowCheck(int rid, int item);
};
