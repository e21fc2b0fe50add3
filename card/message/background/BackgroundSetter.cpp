/*
 * Hands a background record to the document engine and turns the outcome into one number, 0 for
 * done or an error code. The edit flag is set only once the engine has taken the record, so a
 * refusal does not mark the card edited.
 */
#include "card/message/background/BackgroundSetter.h"

#include "card/message/background/BackgroundRules.h"

namespace {
constexpr int kBackgroundChanging = 2;
}  // namespace

std::uint32_t SetCardBackground(PCXDOC document, const PcxDocBackground& background) {
    if (!document)
        return 0x0101000A;
    const bool picture = background.kind == background::kSamplePicture || background.kind == background::kPictureFile;
    if (picture)
        PCX_SetStateFlag(document, kBackgroundChanging);
    const bool set = PCX_SetDocumentBackground(document, &background) != 0;
    if (picture)
        PCX_ClearStateFlag(document, kBackgroundChanging);
    if (!set) {
        // A zero from the engine is replaced, as returning it would report success.
        const std::uint32_t code = static_cast<std::uint32_t>(PCX_GetLastError(document));
        return code ? code : 0x01010001;
    }
    PCX_SetEditFlag(document, 1);
    return 0;
}
