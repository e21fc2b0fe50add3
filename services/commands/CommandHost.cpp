/*
 * Holds the registered host as a plain pointer, without owning it.
 */
#include "services/commands/CommandHost.h"

namespace {
ICommandHost* g_commandHost = nullptr;
}

ICommandHost* GetCommandHost() { return g_commandHost; }

void SetCommandHost(ICommandHost* host) { g_commandHost = host; }
