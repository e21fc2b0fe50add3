#pragma once
// The gradient renderer's Win32 entry (5): the image goes into a global
// memory block as a packed DIB (BITMAPINFOHEADER, then 24-bit top-down rows),
// ready for CreateDIBPatternBrushPt or StretchDIBits. The caller frees it with
// GlobalFree(GlobalHandle(out.dib)) or FreeGradient.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "misc/core/Gradient.h"

namespace qn::misc {

struct GradientOut {
    BITMAPINFOHEADER header;  // a copy of the block's header
    std::int32_t width;
    std::int32_t height;
    std::int32_t rowBytes;
    std::uint32_t reserved[2];
    void* dib;  // the GlobalAlloc block: header, then the pixel rows
};
#if defined(__i386__) || defined(_M_IX86)
static_assert(offsetof(GradientOut, dib) == 60 && sizeof(GradientOut) == 64);
#endif

// Non-zero on success. rect must be {0, 0, w, h}-like (only its size counts).
// On failure out is zeroed and nothing is allocated.
BOOL RenderGradient(const RECT* rect, const GradientDesc* desc, GradientOut* out);

// Frees the block of a successful render and clears the pointer.
void FreeGradient(GradientOut* out);

}  // namespace qn::misc
