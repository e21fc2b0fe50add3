#pragma once
// What the characters of a text frame look like with the frame's own format
// filled in where their character format sets nothing.
#include <cstdint>
#include <string>

#include "layout/core/CharFormatEditor.h"
#include "layout/core/FormatRun.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx::text {

struct CharFormatAttributes {
    bool bold = false;
    bool italic = false;
    bool shadow = false;
    std::int32_t size = 0;  // 0.01 mm
    std::int32_t scaleAcross = 100;
    std::int32_t scaleAlong = 100;
    std::int32_t underline = 0;
    std::int32_t fill = 0;
    std::int32_t rotation = 0;
    std::uint32_t color = 0;
    std::uint32_t shadowColor = 0;
    std::uint32_t fillColor = 0;
    std::u16string face;
    bool standardFace = true;  // the face and size are the frame's own
    bool standardSize = true;
};

CharFormatAttributes ResolveCharFormat(const PcxAreaRecord& frame, const CharFormat& format);

// The frame values the step commands start from.
FrameStandard FrameStandardOf(const PcxAreaRecord& frame);

}  // namespace qn::pcx::text
