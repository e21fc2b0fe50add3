#pragma once
// CCardTmplJump: a page that steps through the records of the list: the
// first/previous/next/last buttons, greyed where they cannot move, and the
// record's number ("新規" on the blank record after the last).
#include "address/card/CardChild.h"

class CCardTmplJump : public CCardChild {
public:
    static constexpr int kFirst = 16685;
    static constexpr int kPrevious = 16686;
    static constexpr int kNext = 16687;
    static constexpr int kLast = 16688;
    static constexpr int kNumber = 16416;
    static constexpr int kNewLabel = 16414;
    static constexpr int kNumberLabel = 16415;

    bool LoadRecord(int rid) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Shows the record's number and greys the buttons that cannot move.
    virtual void UpdateNavigation(int rid);
};

// The number and the buttons of a page that has CCardTmplJump's controls.
void ShowRecordNavigation(HWND page, int rid);
// The main window's record command of a navigation button; 0 for other ids.
UINT RecordMoveCommand(int button);
