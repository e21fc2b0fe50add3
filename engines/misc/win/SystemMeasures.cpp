/*
 * Reports free physical memory and the share of the process's GDI and USER quota still unused,
 * asking Windows afresh on each call.
 */
#include "misc/win/SystemMeasures.h"

#include <windows.h>

#include <algorithm>

namespace qn::misc {
namespace {

constexpr std::uint32_t kObjectQuota = 10000;

}  // namespace

std::uint32_t GetFreeMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    return static_cast<std::uint32_t>(std::min<DWORDLONG>(status.ullAvailPhys, 0xFFFFFFFFull));
}

int FreeResourcePercent(std::uint32_t gdiObjects, std::uint32_t userObjects)
{
    // The scarcer kind decides: 2500 GDI and 4000 USER objects are 40 percent used, giving 60. 64
    // bits keep the product from overflowing.
    const std::uint64_t used = std::max(gdiObjects, userObjects);
    const std::uint64_t percentUsed = std::min<std::uint64_t>(used * 100 / kObjectQuota, 100);
    return 100 - static_cast<int>(percentUsed);
}

int GetFreeResources(int /*kind*/)
{
    const HANDLE self = GetCurrentProcess();
    return FreeResourcePercent(GetGuiResources(self, GR_GDIOBJECTS), GetGuiResources(self, GR_USEROBJECTS));
}

}  // namespace qn::misc
