#pragma once
// What the main window asks of the simple list-print screen (pane 12):
// show one of its four fixed item lists.
#include <string>

class IListPrintScreen {
public:
    virtual void SelectPrintList(const std::u16string& name) = 0;

protected:
    ~IListPrintScreen() = default;
};
