/*
 * Renders a gradient into one global memory block and describes it in the caller's GradientOut,
 * which FreeGradient later releases.
 */
#include "misc/win/GradientWin.h"

#include <cstring>

namespace qn::misc {

BOOL RenderGradient(const RECT* rect, const GradientDesc* desc, GradientOut* out)
{
    if (!out)
        return FALSE;
    std::memset(out, 0, sizeof *out);
    if (!rect || !desc)
        return FALSE;
    const LONG w = rect->right - rect->left;
    const LONG h = rect->bottom - rect->top;
    // Both sizes are known to be positive before the casts; a negative LONG would turn into a huge
    // unsigned number.
    if (w <= 0 || h <= 0 || static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > kGradientMaxPixels)
        return FALSE;

    const std::size_t rowBytes = GradientRowBytes(w);
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(h);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = -h;  // top-down
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(imageBytes);

    void* block = GlobalAlloc(GMEM_FIXED, sizeof header + imageBytes);
    if (!block)
        return FALSE;
    std::memcpy(block, &header, sizeof header);
    // The overload taking a width and height writes the rows just behind the header. If it fails,
    // the block is freed here, as out does not hold it yet.
    if (!RenderGradient(w, h, *desc, static_cast<std::uint8_t*>(block) + sizeof header)) {
        GlobalFree(block);
        return FALSE;
    }
    out->header = header;
    out->width = w;
    out->height = h;
    out->rowBytes = static_cast<std::int32_t>(rowBytes);
    out->dib = block;
    return TRUE;
}

void FreeGradient(GradientOut* out)
{
    if (out && out->dib) {
        // Clearing the pointer afterwards makes a second call do nothing.
        GlobalFree(GlobalHandle(out->dib));
        out->dib = nullptr;
    }
}

}  // namespace qn::misc
