/*
 * Offers a command to the registered targets in order of registration until one takes it. The list
 * does not own them.
 */
#include "services/commands/FrameCommandTargets.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CFwCmdTarget*>& Targets()
{
    // Created on first use, so registering works even during another file's static initialisation.
    static std::vector<CFwCmdTarget*> targets;
    return targets;
}

}  // namespace

void AddFrameCommandTarget(CFwCmdTarget* target)
{
    if (target && std::find(Targets().begin(), Targets().end(), target) == Targets().end())
        Targets().push_back(target);
}

void RemoveFrameCommandTarget(CFwCmdTarget* target) { std::erase(Targets(), target); }

BOOL RouteToFrameCommandTargets(UINT id, int code, void* extra, FwHandlerInfo* info)
{
    for (CFwCmdTarget* target : Targets())
        if (target->OnCmdMsg(id, code, extra, info))
            return TRUE;
    return FALSE;
}
