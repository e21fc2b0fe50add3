/*
 * Works out how a picture sits in its frame and applies the result through the engine.
 * RestorePictureProportions reshapes the frame to suit the part shown, while
 * RefitPictureAfterEffect changes the part shown to suit the frame. Both start with
 * ReadPictureGeometry, which gathers sizes, viewport and placement, and hand them to calculations
 * that touch no document.
 */
#include "card/PictureViewport.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>

#include "card/CardDocument.h"
#include "card/UndoGroupScope.h"

namespace {

constexpr std::uint32_t kNotAPicture = 0x0F8010AF;
constexpr std::uint32_t kLayoutFailed = 0x0101000A;

std::wstring UpperExtension(const std::wstring& path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    // A dot before the last slash belongs to a folder: in "a.b\photo" it starts no extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return {};
    std::wstring ext = path.substr(dot + 1);
    for (wchar_t& ch : ext)
        ch = static_cast<wchar_t>(std::towupper(ch));
    return ext;
}

}  // namespace

// Compares the horizontal and vertical scale as whole percentages, cut off rather than rounded,
// with the larger scale as 100. For an extent of 100 x 100, a picture of 200 x 199 gives 99 and
// passes; 200 x 195 gives 97 and fails. Empty sizes count as not proportional.
bool IsViewportProportional(const PcxSize& picture, const PcxSize& extent) {
    if (extent.cx <= 0 || extent.cy <= 0 || picture.cx <= 0 || picture.cy <= 0)
        return false;
    const double b = static_cast<double>(picture.cx) / extent.cx;
    const double c = static_cast<double>(picture.cy) / extent.cy;
    const int d = b >= c ? 100 : static_cast<int>(b / c * 100);
    const int e = b >= c ? static_cast<int>(c / b * 100) : 100;
    return std::abs(d - 100) <= 1 && std::abs(e - 100) <= 1;
}

// Keeps the area shown and takes the shape of extent: 200 x 200 with an extent of 400 x 100
// becomes 400 x 100, both 40000 in area. An empty extent has no shape, so shown is returned as it
// is.
PcxSize ProportionalFrameSize(const PcxSize& shown, const PcxSize& extent) {
    if (extent.cx <= 0 || extent.cy <= 0)
        return shown;
    const double area = static_cast<double>(shown.cx) * shown.cy;
    if (extent.cx * 100 / extent.cy < 101) {
        const auto h = static_cast<std::int32_t>(std::sqrt(area * extent.cy / extent.cx));
        return {static_cast<std::int32_t>(static_cast<double>(h) * extent.cx / extent.cy), h};
    }
    // The longer side comes from the root and the other from its truncated value, so the two stay
    // in proportion after rounding down.
    const auto w = static_cast<std::int32_t>(std::sqrt(area * extent.cx / extent.cy));
    return {w, static_cast<std::int32_t>(static_cast<double>(w) * extent.cy / extent.cx)};
}

namespace {

// One direction of the refit: the picture's whole length across the frame's
// relatively shorter side, the frame's shape along the other, both
// corrected by the displayed size, and centred along.
struct ViewAxis {
    double picture, placed, shown;
};
// For a picture of 1000 x 800 in a frame of 500 x 500, across is the width: extentAcross is 1000,
// extentAlong is 500 * 1000 / 500 = 1000, and originAlong is (800 - 1000) / 2 = -100, a blank band
// on both sides.
void RefitAxes(const ViewAxis& across, const ViewAxis& along, std::int32_t& extentAcross, std::int32_t& extentAlong,
               std::int32_t& originAlong) {
    extentAlong = static_cast<std::int32_t>(along.placed * across.picture / across.placed);
    extentAcross = static_cast<std::int32_t>(across.picture);
    // Differences of up to 2 units are ignored. Beyond that the extent follows the displayed
    // share: placed 500 and shown 250 halve it.
    if (std::abs(across.placed - across.shown) > 2)
        extentAcross = static_cast<std::int32_t>(across.picture * across.shown / across.placed);
    if (std::abs(along.placed - along.shown) > 2)
        extentAlong = static_cast<std::int32_t>(extentAlong * along.shown / along.placed);
    originAlong = (static_cast<std::int32_t>(along.picture) - extentAlong) / 2;
}

}  // namespace

PcxXYWH RefitViewport(const PictureGeometry& g) {
    // A placed length of 0 is raised to 1 because RefitAxes divides by it.
    const ViewAxis x{static_cast<double>(g.picture.cx), static_cast<double>(std::max(1, g.placed.w)),
                 static_cast<double>(g.shown.w)};
    const ViewAxis y{static_cast<double>(g.picture.cy), static_cast<double>(std::max(1, g.placed.h)),
                 static_cast<double>(g.shown.h)};
    // RefitAxes sets one origin; the other keeps the 0 given here.
    PcxXYWH v{};
    if (y.placed / y.picture > x.placed / x.picture)
        RefitAxes(x, y, v.w, v.h, v.y);
    else
        RefitAxes(y, x, v.h, v.w, v.x);
    return v;
}

// A picture stored in the document counts as available even when its file is gone. isJpeg is
// written only if a file name was found, so the caller must give it a starting value.
bool IsPictureFrameImageAvailable(PCXDOC document, int area, int* isJpeg) {
    PcxChar name[260] = {};
    const bool named = PCX_GetServerFilename(document, area, name) != 0;
    const std::wstring path(reinterpret_cast<const wchar_t*>(name));
    if (isJpeg && named) {
        const std::wstring ext = UpperExtension(path);
        *isJpeg = ext == L"JPG" || ext == L"JPE" || ext == L"JPEG" ? 1 : 0;
    }
    if (PCX_IsImageDataStoredFrame(document, area))
        return true;
    return named && !path.empty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Stops at the first failure, so out may then be partly filled and must not be used.
std::uint32_t ReadPictureGeometry(PCXDOC document, int area, PictureGeometry& out) {
    const PcxAreaRecord* record = PCX_GetAreaData(document, area);
    if (!record || record->areaType != 5)
        return kNotAPicture;
    if (!IsPictureFrameImageAvailable(document, area))
        return kPictureNotFound;
    if (const int code = PCX_GetPictureSize(document, area, &out.picture))
        return static_cast<std::uint32_t>(code);
    if (const int code = PCX_GetPictureViewport(document, area, &out.origin, &out.extent))
        return static_cast<std::uint32_t>(code);
    if (const int code = PCX_GetPicturePress(document, area, &out.shown, &out.placed))
        return static_cast<std::uint32_t>(code);
    return 0;
}

std::uint32_t RestorePictureProportions(PCXDOC document, int area) {
    PictureGeometry g;
    if (const std::uint32_t code = ReadPictureGeometry(document, area, g))
        return code;
    const PcxSize size = ProportionalFrameSize({g.shown.w, g.shown.h}, g.extent);
    const PcxXYWH target{g.placed.x, g.placed.y, size.cx, size.cy};
    // Between here and the matching call at the end there must be no return, or redrawing would
    // stay off.
    PCX_SetAutoRedraw(document, 0);
    CUndoGroupScope group(document);
    std::uint32_t result = static_cast<std::uint32_t>(PCX_SetPictureZoomXY(document, area, &target, 0));
    // The placement is read back after the zoom, and the record's rectangle is built from what the
    // engine reports rather than from target.
    if (result == 0 && PCX_GetPicturePress(document, area, &g.shown, &g.placed) == 0) {
        PcxAreaRecord* record = PCX_GetAreaData(document, area);
        record->rect = {g.placed.x, g.placed.y, g.placed.x + g.placed.w, g.placed.y + g.placed.h};
        if (!CCardDocument::LayoutArea(document, area)) {
            // Takes back the zoom together with the changed rectangle.
            group.Cancel();
            result = kLayoutFailed;
        }
    }
    PCX_SetAutoRedraw(document, 1);
    return result;
}

std::uint32_t RefitPictureAfterEffect(PCXDOC document, int area) {
    PictureGeometry g;
    if (const std::uint32_t code = ReadPictureGeometry(document, area, g))
        return code;
    const PcxXYWH v = RefitViewport(g);
    // An unchanged viewport is not set again, so the document is left untouched.
    if (v.x == g.origin.x && v.y == g.origin.y && v.w == g.extent.cx && v.h == g.extent.cy)
        return 0;
    return static_cast<std::uint32_t>(PCX_SetPictureViewport(document, area, v.x, v.y, v.w, v.h));
}
