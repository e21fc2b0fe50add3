#pragma once
// The free-memory and free-resource measures of the main frame's resource check.
#include <cstdint>

namespace qn::misc {

// 522: available physical memory in bytes, capped at 0xFFFFFFFF.
std::uint32_t GetFreeMemory();

// 525: 100 - the larger of the GDI and USER objects in use x 100 / the
// per-process limit (10000 each), clamped to 0..100. kind is ignored (0).
int GetFreeResources(int kind);

// The same measure from counts, for the formula's edge cases.
int FreeResourcePercent(std::uint32_t gdiObjects, std::uint32_t userObjects);

}  // namespace qn::misc
