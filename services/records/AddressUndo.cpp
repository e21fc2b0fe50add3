/*
 * Keeps the undo nesting in one shared counter, which both functions move.
 */
#include "services/records/AddressUndo.h"

#include "addressbook/Adl.h"

namespace {
int g_depth = 0;
}

bool BeginAddrUndoGroup()
{
    if (g_depth > 0) {
        ++g_depth;
        return true;
    }
    if (ADL_StartUndoMode() != 0)
        return false;
    // Raised only after the engine agreed, so a refused start leaves it at 0.
    g_depth = 1;
    return true;
}

bool EndAddressUndoMode()
{
    --g_depth;
    if (g_depth < 0) {
        g_depth = 0;
        return false;
    }
    if (g_depth == 0 && ADL_EndUndoMode() != 0)
        return false;
    return true;
}

int AddressUndoDepth() { return g_depth; }
