/*
 * Measures an area or a whole document against the limits of a card file without changing either.
 * CheckCardLimits tests the document's own counts, texts and pictures, then captures the areas one
 * by one and hands them to CheckAreaLimits, stopping at the first problem. Saves and automatic
 * backups call it before they write.
 */
#include "layout/core/CardLimits.h"

#include <initializer_list>
#include <limits>

#include "layout/core/Document.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordFields.h"

namespace qn::pcx {

namespace {

bool TextFits(const std::u16string& text) { return text.size() <= kMaxTextUnits; }

// A missing picture fits; one that is there needs a byte count that goes into 32 bits.
bool PictureFits(const std::shared_ptr<const Picture>& p)
{
    return !p || (TextFits(p->sourceName) && TextFits(p->serverFile) &&
                  p->bytes.size() <= std::numeric_limits<std::uint32_t>::max());
}

bool FormatsFit(const AreaState& a)
{
    if (a.formatRuns.size() > kMaxFormatRuns || a.paragraphFormats.size() > kMaxFormatRuns)
        return false;
    for (const FormatRun& r : a.formatRuns)
        if (r.format.face && !TextFits(*r.format.face))
            return false;
    return true;
}

bool BackdropFits(const AreaState& a)
{
    const FrameBackground& b = a.background;
    const LetterPaper& l = a.letterPaper;
    // An enum can hold a number outside its named values, so both types are checked against their
    // first and last one.
    return b.type >= FrameBackground::None && b.type <= FrameBackground::PictureSample &&
           b.gradColorPos.size() <= kMaxFrameGradientStops && TextFits(b.imageFileName) && PictureFits(b.picture) &&
           l.type >= LetterPaper::None && l.type <= LetterPaper::PictureLine && TextFits(l.imageFileName) &&
           PictureFits(l.picture) && PictureFits(a.photoFrame.frame) && PictureFits(a.photoFrame.mask);
}

}  // namespace

std::uint32_t CheckAreaLimits(const AreaState& a)
{
    // The record's own validation comes first, so its code is returned even if a limit is exceeded
    // too.
    if (const std::uint32_t bad = ValidateAreaRecord(a.record))
        return bad;
    if (!FieldsFit(AreaFields(), &a.record) || a.elements.size() > kMaxAreaElements || !PictureFits(a.picture) ||
        !FormatsFit(a) || !BackdropFits(a))
        return kCardLimitExceeded;
    for (const ElementState& e : a.elements)
        if (!TextFits(e.text))
            return kCardLimitExceeded;
    return kOk;
}

std::uint32_t CheckCardLimits(const Document& document)
{
    const DocumentPictures& pictures = document.Pictures();
    if (static_cast<std::size_t>(document.AreaCount()) > kMaxCardAreas ||
        !FieldsFit(DocumentFields(), &document.Record()) || !PictureFits(pictures.background) ||
        !PictureFits(pictures.underlay))
        return kCardLimitExceeded;
    for (int i = 0; i < document.AreaCount(); ++i)
        if (const std::uint32_t code = CheckAreaLimits(document.AreaAt(i)->Capture()))
            return code;
    return kOk;
}

}  // namespace qn::pcx
