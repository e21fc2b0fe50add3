#pragma once
// The main frame's periodic check of free memory and free window-system
// resources: a warning when either runs low, and on low memory the active
// card's undo storage is given back.
#include <windows.h>

#include <cstdint>

constexpr std::uint64_t kLowMemoryBytes = 0x500000;
constexpr int kLowResourcePercent = 15;
constexpr DWORD kLowResourcesMessage = 0x0F80114F;
constexpr DWORD kLowMemoryMessage = 0x0F801150;

struct ResourceMeasures {
    std::uint64_t freeMemory = 0;
    int freeResourcePercent = 100;
};

// The message the measures call for, 0 when none.
DWORD ResourceCheckMessage(const ResourceMeasures& measures);
// Free memory: the smaller of the free address space and the free commit;
// free resources: the smaller share of the process's GDI and USER object quota.
ResourceMeasures MeasureResources();
// One check: the message unless the main window is disabled (a modal dialog
// is up). Returns the message code that applied.
DWORD CheckResources(HWND mainWindow, const ResourceMeasures& measures);
