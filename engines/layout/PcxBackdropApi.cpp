// Frame backgrounds and letter paper: the bags the decoration dialog reads and
// writes, kept with the area and laid out with it.
#include <memory>
#include <utility>

#include "layout/FrameBags.h"
#include "layout/PcxApiSupport.h"
#include "layout/core/FileBytes.h"
#include "layout/text/AreaTypesetting.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

namespace {

bool HasPicture(const FrameBackground& b) { return b.IsPicture(); }
bool HasPicture(const LetterPaper& p) { return p.type == LetterPaper::PictureLine; }

// The stored picture follows the bag's file name: kept while the name is the
// one it was read from (or was renamed to), read again when the name changed,
// dropped when the record shows no picture.
template <typename Record>
std::uint32_t TakePicture(Record& next)
{
    if (!HasPicture(next)) {
        next.picture.reset();
        return kOk;
    }
    if (next.picture && next.picture->sourceName == next.imageFileName)
        return kOk;
    if (next.imageFileName.empty())
        return kInvalidArgument;
    auto picture = std::make_shared<Picture>();
    if (const std::uint32_t code = ReadPictureFile(PathOf(next.imageFileName), picture->bytes))
        return code;
    picture->sourceName = next.imageFileName;
    picture->serverFile = next.imageFileName;
    next.picture = std::move(picture);
    return kOk;
}

template <typename Record, typename ToBag>
int GetBag(PCXDOC doc, int index, CSprData* bag, Record Area::*member, ToBag toBag)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Area* area = d.AreaAt(index);
        if (!area || !bag)
            return Flag(d, kInvalidArgument);
        toBag(area->*member, *bag);
        return Flag(d, kOk);
    });
}

// A change is laid out at once and recorded for undo like any layout; a
// failed layout leaves the area as it was.
template <typename Record, typename FromBag>
int SetBag(PCXDOC doc, int index, const CSprData* bag, Record Area::*member, FromBag fromBag)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Area* area = d.AreaAt(index);
        if (!area || !bag)
            return Flag(d, kInvalidArgument);
        Record next = area->*member;
        if (!fromBag(*bag, next))
            return Flag(d, kInvalidArgument);
        if (const std::uint32_t code = TakePicture(next))
            return Flag(d, code);
        Record before = std::exchange(area->*member, std::move(next));
        const std::uint32_t code =
            text::LayoutAndKeep(d, index, &TheEngine().Dictionary(), text::EngineMetrics());
        if (code != kOk)
            area->*member = std::move(before);
        return Flag(d, code);
    });
}

// Names the stored picture after an earlier file without reading it again;
// a bookkeeping change that is not an undo step of its own.
template <typename Record>
int RenamePicture(PCXDOC doc, int index, const PcxChar* name, Record Area::*member)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Area* area = d.AreaAt(index);
        if (!area)
            return Flag(d, kInvalidArgument);
        Record& record = area->*member;
        record.imageFileName = std::u16string(View(name));
        if (record.picture) {
            auto renamed = std::make_shared<Picture>(*record.picture);
            renamed->sourceName = record.imageFileName;
            record.picture = std::move(renamed);
        }
        return Flag(d, d.Backup(index));
    });
}

}  // namespace

int PCX_API PCX_GetFrameBackground(PCXDOC doc, int area, CSprData* bag)
{
    return GetBag(doc, area, bag, &Area::background, BackgroundToBag);
}

int PCX_API PCX_SetFrameBackground(PCXDOC doc, int area, CSprData* bag)
{
    return SetBag(doc, area, bag, &Area::background, BackgroundFromBag);
}

int PCX_API PCX_GetFrameVincen(PCXDOC doc, int area, CSprData* bag)
{
    return GetBag(doc, area, bag, &Area::letterPaper, LetterPaperToBag);
}

int PCX_API PCX_SetFrameVincen(PCXDOC doc, int area, CSprData* bag)
{
    return SetBag(doc, area, bag, &Area::letterPaper, LetterPaperFromBag);
}

int PCX_API PCX_SetBGImageFileName(PCXDOC doc, int area, const PcxChar* name)
{
    return RenamePicture(doc, area, name, &Area::background);
}

int PCX_API PCX_SetVincenImageFileName(PCXDOC doc, int area, const PcxChar* name)
{
    return RenamePicture(doc, area, name, &Area::letterPaper);
}
