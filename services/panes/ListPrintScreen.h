#pragma once
// What the main window asks of the list-print screens (panes 12 and 13):
// the simple one shows one of its four fixed item lists; when one panel
// takes the other's place, the copies and the range go with the user.
#include <string>

struct ListPrintCopiesRange {
    int copies = 0;  // 0: nothing handed over
    int rangeMode = 1;
    int rangeFrom = 1;
    int rangeTo = 1;
};

class IListPrintScreen {
public:
    virtual void SelectPrintList(const std::u16string& name) = 0;
    virtual ListPrintCopiesRange HandOverCopiesAndRange() = 0;
    virtual void TakeOverCopiesAndRange(const ListPrintCopiesRange& handed) = 0;

protected:
    ~IListPrintScreen() = default;
};
