/*
 * Works out the look of a run of characters by laying its own format over the frame's style. The
 * size is the exception: it falls back on FrameStandardOf, which measures the frame's room.
 */
#include "layout/text/CharFormatAttributes.h"

#include "layout/text/FrameDecoration.h"
#include "layout/text/TextLayout.h"

namespace qn::pcx::text {

CharFormatAttributes ResolveCharFormat(const PcxAreaRecord& frame, const CharFormat& f)
{
    const TextFrameStyle style = StyleFromRecord(frame);
    const TextEffects& e = style.effects;
    CharFormatAttributes a;
    // An explicit false in the run wins over a bold frame; only an unset value falls through.
    a.bold = f.bold.value_or(style.font.bold);
    a.italic = f.italic.value_or(style.font.italic);
    a.shadow = f.shadow.value_or(e.shadow);
    a.size = f.size > 0 ? f.size : FrameStandardOf(frame).charSize;
    a.scaleAcross = f.scaleAcross > 0 ? f.scaleAcross : style.font.scaleAcross;
    a.scaleAlong = f.scaleAlong > 0 ? f.scaleAlong : style.font.scaleAlong;
    a.underline = f.underline.value_or(e.underline);
    a.fill = f.fill.value_or(e.fill);
    a.rotation = f.rotation.value_or(0);
    a.color = f.color.value_or(style.color);
    a.shadowColor = f.shadowColor.value_or(e.shadowColor);
    a.fillColor = f.fillColor.value_or(e.decorationColor);
    a.face = f.face.value_or(style.font.face);
    if (a.face.empty())
        a.face = kStandardJapaneseFace;
    // Tells whether the run names a face at all, so naming the frame's own face still counts as a
    // choice.
    a.standardFace = !f.face;
    a.standardSize = f.size <= 0;
    return a;
}

FrameStandard FrameStandardOf(const PcxAreaRecord& frame)
{
    // A frame without a size of its own is set at the size its room gives,
    // as it is drawn.
    TextFrameStyle style = StyleFromRecord(frame);
    // The text rectangle already excludes the margins; LayoutArea clears them too, so both arrive
    // at the same size.
    style.margins = {0, 0, 0, 0};
    style.shape = TextShapeOf(frame);
    return {FrameCharSize(TextRectOf(frame), style), style.lineSpacing, style.charSpacing};
}

}  // namespace qn::pcx::text
