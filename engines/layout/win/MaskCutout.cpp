#include "layout/win/MaskCutout.h"

#include <cstdint>
#include <cstring>

namespace qn::pcx {

bool MaskKeepsPixel(const DecodedPicture& mask, int x, int y)
{
    const std::uint32_t p = mask.pixels[static_cast<std::size_t>(y) * mask.width + x];
    if (mask.hasAlpha)
        return (p >> 24) >= 128;
    const std::uint32_t b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
    return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

std::vector<RECT> MaskKeptRuns(const DecodedPicture& mask, int width, int height)
{
    std::vector<RECT> runs;
    if (mask.width <= 0 || mask.height <= 0 || width <= 0 || height <= 0 ||
        mask.pixels.size() < static_cast<std::size_t>(mask.width) * mask.height)
        return runs;
    // Each box pixel takes the mask pixel under its centre.
    std::vector<int> column(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        column[x] = static_cast<int>((2LL * x + 1) * mask.width / (2LL * width));
    for (int y = 0; y < height; ++y) {
        const int my = static_cast<int>((2LL * y + 1) * mask.height / (2LL * height));
        for (int x = 0; x < width;) {
            if (!MaskKeepsPixel(mask, column[x], my)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && MaskKeepsPixel(mask, column[x], my))
                ++x;
            runs.push_back(RECT{start, y, x, y + 1});
        }
    }
    return runs;
}

void ClipToMask(HDC dc, const DecodedPicture& mask, const RECT& to)
{
    // Regions are in device pixels, the rectangle in the DC's logical ones.
    POINT corners[2] = {{to.left, to.top}, {to.right, to.bottom}};
    LPtoDP(dc, corners, 2);
    const int width = corners[1].x - corners[0].x, height = corners[1].y - corners[0].y;
    std::vector<RECT> runs = MaskKeptRuns(mask, width, height);
    for (RECT& run : runs)
        OffsetRect(&run, corners[0].x, corners[0].y);
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(runs.size());
    header->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    header->rcBound = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (!runs.empty())
        std::memcpy(data.data() + sizeof(RGNDATAHEADER), runs.data(), runs.size() * sizeof(RECT));
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    // A mask that keeps nothing leaves nothing to draw.
    if (!region)
        region = CreateRectRgn(0, 0, 0, 0);
    ExtSelectClipRgn(dc, region, RGN_AND);
    DeleteObject(region);
}

}  // namespace qn::pcx
