/*
 * Turns free memory and free GDI and USER object shares into at most one warning code.
 * MeasureResources takes the figures, ResourceCheckMessage picks the code, and CheckResources
 * shows it and hands it back. The measures are passed in as a plain struct, so the decision
 * depends on nothing but its argument.
 */
#include "app/frame/ResourceCheck.h"

#include <algorithm>

#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr DWORD kObjectQuota = 10000;  // the system's per-process default

// Capping used at the quota keeps the unsigned subtraction from wrapping. The division rounds
// down: 8500 objects leave 15 percent and no warning, 8501 leave 14 and a warning.
int FreeShare(DWORD used) {
    used = std::min(used, kObjectQuota);
    return static_cast<int>((kObjectQuota - used) * 100 / kObjectQuota);
}
}  // namespace

DWORD ResourceCheckMessage(const ResourceMeasures& measures) {
    if (measures.freeMemory < kLowMemoryBytes)
        return kLowMemoryMessage;
    // Reached only when memory suffices: with both low, the memory code wins.
    if (measures.freeResourcePercent < kLowResourcePercent)
        return kLowResourcesMessage;
    return 0;
}

ResourceMeasures MeasureResources() {
    ResourceMeasures measures;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (::GlobalMemoryStatusEx(&status))
        measures.freeMemory = std::min<std::uint64_t>(status.ullAvailVirtual, status.ullAvailPageFile);
    else
        measures.freeMemory = kLowMemoryBytes;  // unknown: no alarm
    // GetGuiResources returns 0 on failure, which counts as 100 percent free and raises no alarm.
    HANDLE process = ::GetCurrentProcess();
    measures.freeResourcePercent = std::min(FreeShare(::GetGuiResources(process, GR_GDIOBJECTS)),
                                            FreeShare(::GetGuiResources(process, GR_USEROBJECTS)));
    return measures;
}

DWORD CheckResources(HWND mainWindow, const ResourceMeasures& measures) {
    const DWORD code = ResourceCheckMessage(measures);
    // A disabled window suppresses only the message; the code is still returned.
    if (code && mainWindow && ::IsWindowEnabled(mainWindow))
        ShowMessageCode(code);
    // The undo storage of the active card is given back here once card
    // documents exist.
    return code;
}
