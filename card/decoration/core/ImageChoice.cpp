/*
 * Puts a picked picture into a decoration state and tells whether the present one counts as the
 * user's own file. It changes the state alone; the frame follows when the state is applied. The
 * file path, the type or cutout word and the user-file flag are set together, because readers of
 * the state combine them.
 */
#include "card/decoration/core/ImageChoice.h"

#include "layout/core/RecordText.h"

namespace decoration {

namespace {

void SetFlag(PcxAreaRecord& area, std::uint32_t flag, bool on) { area.flags = on ? area.flags | flag : area.flags & ~flag; }

}  // namespace

bool PutChosenImage(CFrameDecorationState& state, ImageTarget target, const std::u16string& path, bool wholeArea,
                    bool userFile) {
    PcxAreaRecord& area = state.Area();
    switch (target) {
    case ImageTarget::Background:
        state.background.type = CFrameBackgroundData::Picture;
        state.background.imageFileName = path;
        state.background.fitPaper = wholeArea;
        SetFlag(area, kBackgroundUserFile, userFile);
        return true;
    case ImageTarget::LetterPaper:
        state.letterPaper.type = CLetterPaperData::Picture;
        state.letterPaper.imageFileName = path;
        state.letterPaper.fitLine = wholeArea;
        SetFlag(area, kLetterPaperUserFile, userFile);
        return true;
    case ImageTarget::PhotoFrame:
        // Done first, so that a failed assignment leaves the cutout word and the flag as they
        // were.
        if (!qn::pcx::AssignText(area.photoFrameFile, path))
            return false;
        // The offset is added once only: cutout kind 2 becomes 5, and choosing another picture
        // leaves it at 5.
        if (!PhotoFrameShown(area.photoFrameCutout))
            area.photoFrameCutout += kPhotoFrameOffset;
        SetFlag(area, kPhotoFrameUserFile, userFile);
        return true;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

bool IsUserFileImage(const CFrameDecorationState& state, ImageTarget target) {
    const PcxAreaRecord& area = state.Area();
    switch (target) {
    case ImageTarget::Background:
        // The flag alone is not enough, as it can still be set after the background has changed to
        // a colour or gradation.
        return state.background.type == CFrameBackgroundData::Picture && (area.flags & kBackgroundUserFile);
    case ImageTarget::LetterPaper:
        return state.letterPaper.type == CLetterPaperData::Picture && (area.flags & kLetterPaperUserFile);
    case ImageTarget::PhotoFrame:
        return false;
    }
    return false;
}

}  // namespace decoration
