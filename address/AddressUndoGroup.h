#pragma once
// One undo step of the address-book engine around a list edit: opened on
// construction, closed when the scope ends (the engine counts nesting).
#include "addressbook/Adl.h"

class CAddressUndoGroup {
public:
    CAddressUndoGroup() : m_open(ADL_StartUndoMode() == 0) {}
    ~CAddressUndoGroup()
    {
        if (m_open)
            ADL_EndUndoMode();
    }
    CAddressUndoGroup(const CAddressUndoGroup&) = delete;
    CAddressUndoGroup& operator=(const CAddressUndoGroup&) = delete;

private:
    bool m_open;
};
