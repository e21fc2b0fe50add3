/*
 * Hands out one program-wide record, built on the first call.
 */
#include "services/commands/OpenBookState.h"

OpenBookState& GetOpenBookState() {
    static OpenBookState state;
    return state;
}
