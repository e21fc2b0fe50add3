#include "layout/text/CharFormatAttributes.h"

#include "layout/text/TextLayout.h"

namespace qn::pcx::text {

CharFormatAttributes ResolveCharFormat(const PcxAreaRecord& frame, const CharFormat& f)
{
    const TextFrameStyle style = StyleFromRecord(frame);
    const TextEffects& e = style.effects;
    CharFormatAttributes a;
    a.bold = f.bold.value_or(style.font.bold);
    a.italic = f.italic.value_or(style.font.italic);
    a.shadow = f.shadow.value_or(e.shadow);
    a.size = f.size > 0 ? f.size : style.charSize;
    a.scaleAcross = f.scaleAcross > 0 ? f.scaleAcross : style.font.scaleAcross;
    a.scaleAlong = f.scaleAlong > 0 ? f.scaleAlong : style.font.scaleAlong;
    a.underline = f.underline.value_or(e.underline);
    a.fill = f.fill.value_or(e.fill);
    a.rotation = f.rotation.value_or(0);
    a.color = f.color.value_or(style.color);
    a.shadowColor = f.shadowColor.value_or(e.shadowColor);
    a.fillColor = f.fillColor.value_or(e.decorationColor);
    a.face = f.face.value_or(style.font.face);
    a.standardFace = !f.face;
    a.standardSize = f.size <= 0;
    return a;
}

FrameStandard FrameStandardOf(const PcxAreaRecord& frame)
{
    const TextFrameStyle style = StyleFromRecord(frame);
    return {style.charSize, style.lineSpacing, style.charSpacing};
}

}  // namespace qn::pcx::text
