#pragma once
// Small helpers of the trimming arithmetic: half-way values round up, and
// the sides of a rectangle.
#include <cmath>

#include "layout/Pcx.h"

inline int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
inline int Width(const PcxRect& r) { return r.right - r.left; }
inline int Height(const PcxRect& r) { return r.bottom - r.top; }
