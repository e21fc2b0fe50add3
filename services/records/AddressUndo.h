#pragma once
// Nesting of the address-book engine's undo mode. Every write of the card
// and of the record operations opens a level; the engine is asked to start
// and end its undo mode only at the outermost level, so that a run of writes
// between one outer begin and end is one step of the engine's undo.

// Enters one level; false when the engine refused to start its undo mode.
bool BeginAddrUndoGroup();
// Leaves one level; false for a level that was never entered (the count
// stays at 0) or when the engine could not end its undo mode.
bool EndAddressUndoMode();
// Levels entered and not yet left.
int AddressUndoDepth();

// One level for the life of a scope.
class CAddrUndoScope {
public:
    CAddrUndoScope() : m_open(BeginAddrUndoGroup()) {}
    ~CAddrUndoScope()
    {
        if (m_open)
            EndAddressUndoMode();
    }
    CAddrUndoScope(const CAddrUndoScope&) = delete;
    CAddrUndoScope& operator=(const CAddrUndoScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};
