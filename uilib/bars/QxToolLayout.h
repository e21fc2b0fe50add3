#pragma once
// Placing toolbar items: one row, one column or wrapped rows of groups.
// Pure geometry, so that the toolbar window and its tests share it.
#include <windows.h>

#include <vector>

#include "uilib/bars/QxToolMessages.h"

// The sizes that follow from the button size when the toolbar sets none.
struct ToolMetrics {
    SIZE button{24, 24};
    SIZE groupGap{-1, -1};
    SIZE spacing{-1, -1};
    int arrowWidth = -1;
    int markSize = -1;
    RECT textMargins{-1, -1, -1, -1};

    SIZE EffectiveGroupGap() const;
    SIZE EffectiveSpacing() const;
    int EffectiveArrowWidth(bool arrowBelow) const;
    int EffectiveMarkSize() const;
    RECT EffectiveTextMargins() const;
};

struct ToolLayoutItem {
    SIZE size{};
    std::uint16_t flags = 0;
};

struct ToolLayoutResult {
    std::vector<RECT> rects;
    SIZE size{};
    bool horizontal = true;
};

// Lays the items out as the request asks (mode, length, direction).
ToolLayoutResult LayOutToolItems(const std::vector<ToolLayoutItem>& items, const ToolMetrics& metrics,
                                 std::uint16_t flags, int length);
