#include "uilib/bars/QxToolLayout.h"

#include <algorithm>

SIZE ToolMetrics::EffectiveGroupGap() const {
    return {groupGap.cx >= 0 ? groupGap.cx : std::max(2L, 2 * button.cx / 5),
            groupGap.cy >= 0 ? groupGap.cy : std::max(2L, button.cy / 5)};
}

SIZE ToolMetrics::EffectiveSpacing() const {
    return {spacing.cx >= 0 ? spacing.cx : std::max(1L, 2 * button.cx / 10),
            spacing.cy >= 0 ? spacing.cy : std::max(1L, button.cy / 10)};
}

int ToolMetrics::EffectiveArrowWidth(bool arrowBelow) const {
    if (arrowWidth >= 0)
        return arrowWidth;
    const int s = arrowBelow ? button.cy : button.cx;
    return (3 * s + 1) / 2 - s + 1;
}

int ToolMetrics::EffectiveMarkSize() const {
    return markSize >= 0 ? markSize : std::max(2, static_cast<int>(std::min(button.cx, button.cy)) / 6);
}

RECT ToolMetrics::EffectiveTextMargins() const {
    const int m = static_cast<int>(button.cy / 10);
    return {textMargins.left >= 0 ? textMargins.left : m, textMargins.top >= 0 ? textMargins.top : m,
            textMargins.right >= 0 ? textMargins.right : m, textMargins.bottom >= 0 ? textMargins.bottom : m};
}

namespace {

// Works along "length" and "thickness" so that rows and columns share the code.
struct Axis {
    bool horizontal;
    int Length(SIZE s) const { return horizontal ? s.cx : s.cy; }
    int Thickness(SIZE s) const { return horizontal ? s.cy : s.cx; }
    RECT Make(int along, int across, int length, int thickness) const {
        return horizontal ? RECT{along, across, along + length, across + thickness}
                          : RECT{across, along, across + thickness, along + length};
    }
};

int Spacing(const ToolLayoutItem& item, const ToolMetrics& m, bool horizontal) {
    const SIZE s = m.EffectiveSpacing();
    if (horizontal)
        return (item.flags & kItemSpaceHorz) ? s.cx : 0;
    return (item.flags & kItemSpaceVert) ? s.cy : 0;
}

ToolLayoutResult LayOutLine(const std::vector<ToolLayoutItem>& items, const ToolMetrics& m, bool horizontal) {
    const Axis axis{horizontal};
    const SIZE gap = m.EffectiveGroupGap();
    ToolLayoutResult result;
    result.horizontal = horizontal;
    int pos = 0, thickest = 0, trailing = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const ToolLayoutItem& item = items[i];
        const int space = Spacing(item, m, horizontal);
        if (i > 0) {
            if (item.flags & kItemGroupStart)
                pos += horizontal ? gap.cx : gap.cy;
            pos += space;
        }
        result.rects.push_back(axis.Make(pos, 0, axis.Length(item.size), axis.Thickness(item.size)));
        pos += axis.Length(item.size) + space;
        trailing = space;
        thickest = std::max(thickest, axis.Thickness(item.size));
    }
    if (horizontal) {
        for (size_t i = 0; i < items.size(); ++i)
            ::OffsetRect(&result.rects[i], 0, (thickest - axis.Thickness(items[i].size)) / 2);
    }
    const int length = pos - trailing;
    result.size = horizontal ? SIZE{length, thickest} : SIZE{thickest, length};
    return result;
}

struct Group {
    size_t first, last;  // items [first, last)
    int length = 0;
    int longestItem = 0;
};

std::vector<Group> CutGroups(const std::vector<ToolLayoutItem>& items, const ToolMetrics& m, const Axis& axis) {
    std::vector<Group> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || (items[i].flags & kItemGroupStart))
            groups.push_back({i, i});
        Group& g = groups.back();
        g.last = i + 1;
        const int length = axis.Length(items[i].size);
        g.length += length + 2 * Spacing(items[i], m, axis.horizontal);
        g.longestItem = std::max(g.longestItem, length);
    }
    return groups;
}

ToolLayoutResult Wrap(const std::vector<ToolLayoutItem>& items, const ToolMetrics& m, bool horizontal, int rowLength) {
    const Axis axis{horizontal};
    const SIZE gapSize = m.EffectiveGroupGap();
    const int gap = horizontal ? gapSize.cx : gapSize.cy;
    const int rowGap = horizontal ? gapSize.cy : gapSize.cx;
    const std::vector<Group> groups = CutGroups(items, m, axis);
    int longest = 0;
    for (const Group& g : groups)
        longest = std::max(longest, g.longestItem);
    rowLength = std::max(rowLength, longest);

    ToolLayoutResult result;
    result.horizontal = horizontal;
    result.rects.resize(items.size());
    int across = 0, widestRow = 0;
    int pos = 0, thickness = 0;
    bool rowEmpty = true;
    std::vector<size_t> rowItems;
    auto endRow = [&] {
        if (horizontal) {
            for (size_t i : rowItems)
                ::OffsetRect(&result.rects[i], 0, (thickness - axis.Thickness(items[i].size)) / 2);
        }
        widestRow = std::max(widestRow, pos);
        across += thickness;
        rowItems.clear();
        pos = 0;
        thickness = 0;
        rowEmpty = true;
    };
    bool firstRow = true;
    for (const Group& g : groups) {
        const int need = (rowEmpty ? 0 : gap) + g.length;
        if (!rowEmpty && pos + need > rowLength) {
            endRow();
            firstRow = false;
        }
        if (rowEmpty && !firstRow)
            across += rowGap;  // a row that begins with a group
        if (!rowEmpty)
            pos += gap;
        for (size_t i = g.first; i < g.last; ++i) {
            const int space = Spacing(items[i], m, horizontal);
            const int length = axis.Length(items[i].size);
            if (!rowEmpty && pos + space + length > rowLength) {
                endRow();  // the group is broken: its rest starts the next row without a gap
            }
            if (!rowEmpty)
                pos += space;
            result.rects[i] = axis.Make(pos, across, length, axis.Thickness(items[i].size));
            pos += length;
            thickness = std::max(thickness, axis.Thickness(items[i].size));
            rowItems.push_back(i);
            rowEmpty = false;
        }
        firstRow = false;
    }
    if (!rowEmpty)
        endRow();
    result.size = horizontal ? SIZE{widestRow, across} : SIZE{across, widestRow};
    return result;
}

}  // namespace

ToolLayoutResult LayOutToolItems(const std::vector<ToolLayoutItem>& items, const ToolMetrics& metrics,
                                 std::uint16_t flags, int length) {
    if (items.empty()) {
        ToolLayoutResult empty;
        empty.size = metrics.button;
        empty.horizontal = (flags & 3) != kLayoutColumn && !((flags & 3) == kLayoutWrap && (flags & kLayoutColumns));
        return empty;
    }
    switch (flags & 3) {
    case kLayoutRow: return LayOutLine(items, metrics, true);
    case kLayoutColumn: return LayOutLine(items, metrics, false);
    default: break;
    }
    const bool horizontal = !(flags & kLayoutColumns);
    const bool across = (flags & kLayoutAcross) != 0;
    if (across == horizontal) {
        // A length across the rows: the shortest row length whose layout is
        // no thicker than asked, trying the lengths where rows can break.
        const Axis axis{horizontal};
        const std::vector<Group> groups = CutGroups(items, metrics, axis);
        const int gap = horizontal ? metrics.EffectiveGroupGap().cx : metrics.EffectiveGroupGap().cy;
        int rowLength = 0;
        for (const Group& g : groups)
            rowLength = std::max(rowLength, g.length);
        ToolLayoutResult best = Wrap(items, metrics, horizontal, rowLength);
        auto thickness = [&](const ToolLayoutResult& r) { return horizontal ? r.size.cy : r.size.cx; };
        while (thickness(best) > length) {
            int next = -1;
            for (size_t start = 0; start < groups.size(); ++start) {
                int sum = 0;
                for (size_t j = start; j < groups.size(); ++j) {
                    sum += (j > start ? gap : 0) + groups[j].length;
                    if (sum > rowLength) {
                        if (next < 0 || sum < next)
                            next = sum;
                        break;
                    }
                }
            }
            if (next < 0)
                break;
            rowLength = next;
            best = Wrap(items, metrics, horizontal, rowLength);
        }
        return best;
    }
    return Wrap(items, metrics, horizontal, length);
}
