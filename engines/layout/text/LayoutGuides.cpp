#include "layout/text/LayoutGuides.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace qn::pcx::text {
namespace {

// The box as the drawing shows it: turned with its list, `rotation` degrees
// anticlockwise about the pivot (a sideways card), as the bounds of its corners.
PcxRect TurnedGuide(const PcxRect& box, const DisplayList& list)
{
    if (list.rotation % 360 == 0)
        return box;
    const double a = list.rotation * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double px = list.pivotX, py = list.pivotY;
    PcxRect out{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& [x, y] : {std::pair{box.left, box.top}, std::pair{box.right, box.top},
                               std::pair{box.left, box.bottom}, std::pair{box.right, box.bottom}}) {
        const auto tx = static_cast<std::int32_t>(std::lround(px + (x - px) * c + (y - py) * s));
        const auto ty = static_cast<std::int32_t>(std::lround(py - (x - px) * s + (y - py) * c));
        out = {std::min(out.left, tx), std::min(out.top, ty), std::max(out.right, tx), std::max(out.bottom, ty)};
    }
    return out;
}

}  // namespace

std::vector<PcxRect> LayoutGuideBoxes(const Document& document, const std::vector<AreaDisplay>& areas)
{
    const bool addressee = document.LongValue(kAddresseeLayoutOpen) != 0;
    const bool sender = document.LongValue(kSenderLayoutOpen) != 0;
    std::vector<PcxRect> boxes;
    if (!addressee && !sender)
        return boxes;
    for (const AreaDisplay& shown : areas) {
        const Area* area = shown.list ? document.AreaAt(shown.index) : nullptr;
        if (!area)
            continue;
        const std::int32_t type = area->Live().areaType;
        if (!((addressee && type >= 0 && type <= 2) || (sender && (type == 3 || type == 4))))
            continue;
        // An item may take several lines (runs): its box covers them all.
        std::map<std::pair<std::int32_t, std::int32_t>, PcxRect> items;
        for (const GlyphRun& run : shown.list->runs) {
            if (run.glyphs.empty() || run.elementKind < 0)
                continue;
            const PcxRect r = run.Bounds();
            const auto [at, added] = items.try_emplace({run.elementKind, run.elementIndex}, r);
            if (!added) {
                PcxRect& box = at->second;
                box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                       std::max(box.bottom, r.bottom)};
            }
        }
        for (const auto& [item, box] : items)
            boxes.push_back(TurnedGuide(box, *shown.list));
    }
    return boxes;
}

}  // namespace qn::pcx::text
