#pragma once
// What lies behind a frame's content, as display-list items: the frame
// background (a colour, a gradation or a picture, stretched or tiled) and the
// letter paper (ruled lines or a picture line under every line of text).
#include <cstdint>

#include "layout/core/DisplayList.h"
#include "layout/core/FrameBackground.h"
#include "layout/core/PcxRecords.h"
#include "misc/core/Gradient.h"

namespace qn::pcx::text {

// The frame's rectangle, or the part inside its margins.
PcxRect BackdropRect(const PcxAreaRecord& record, bool insideMargins);

// The cut of a frame's background: its decoration shape while the decoration
// is on (a square frame cuts nothing).
ShapeClip BackgroundClipOf(const PcxAreaRecord& record);

// Adds the background of the area at areaIndex (nothing for type 0, or a
// picture type whose picture is missing or unreadable).
void AddFrameBackground(const PcxAreaRecord& record, const FrameBackground& background, std::int32_t areaIndex,
                        DisplayList& out);

// The ruling of text lines `size` thick with lineSpacing percent between them,
// filling the frame's inner extent across the lines.
struct RulingPitch {
    bool vertical = true;
    std::int32_t size = 0;
    std::int32_t lineSpacing = 0;
};
void AddLetterPaper(const PcxAreaRecord& record, const LetterPaper& paper, const RulingPitch& pitch,
                    std::int32_t areaIndex, DisplayList& out);

// The gradient renderer's description of a gradation item (stops sorted by
// position, at most the renderer's limit).
misc::GradientDesc GradientDescOf(const GradientItem& item);

}  // namespace qn::pcx::text
