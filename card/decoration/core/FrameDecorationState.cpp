/*
 * Loads one frame's record and bags into a private copy and writes that copy into its own or
 * another frame. Load comes first, then optionally ExtractImages, which swaps the picture names
 * for temporary files and remembers the earlier names. ApplyToArea can then run any number of
 * times, with the target's features deciding which parts are written. RestoreImageNames comes
 * last: it looks at what the frame shows by then, puts earlier names back and deletes this state's
 * files.
 */
#include "card/decoration/core/FrameDecorationState.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "card/core/AreaFeatures.h"
#include "layout/core/RecordText.h"

namespace decoration {
namespace {

// The decoration block (+120 .. +175) travels whole.
constexpr std::size_t kDecorationBlockBytes = offsetof(PcxAreaRecord, photoFrameCutout) - offsetof(PcxAreaRecord, decorationOn);

// Copies the bytes from decorationOn up to but not including photoFrameCutout, 176 - 120 = 56 of
// them. It depends on the field order of PcxAreaRecord, so a field moved into or out of that span
// changes what is copied.
void CopyDecorationBlock(PcxAreaRecord& target, const PcxAreaRecord& source) {
    std::memcpy(&target.decorationOn, &source.decorationOn, kDecorationBlockBytes);
}

// Copies a single flag and leaves the target's other bits alone: target 0x104, source 0x200 and
// bit 0x4 give 0x100.
void FollowFlag(PcxAreaRecord& target, const PcxAreaRecord& source, std::uint32_t bit) {
    target.flags = (target.flags & ~bit) | (source.flags & bit);
}

// The earlier file name of a picture the frame shows from a temporary file:
// its own one, or the focused frame's when it was given that picture.
const std::u16string* EarlierName(const std::u16string& shown, const CFrameDecorationState& own,
                                  const CFrameDecorationState& working, ImageSlot slot) {
    // Unused slots hold empty names, so an empty shown name would otherwise match one of them.
    if (shown.empty())
        return nullptr;
    if (shown == own.tempImageFile[slot])
        return &own.priorImageFile[slot];
    if (shown == working.tempImageFile[slot])
        return &working.priorImageFile[slot];
    return nullptr;
}

// The pointer refers into name and is valid only as long as that string is unchanged.
const PcxChar* NameOrNull(const std::u16string& name) { return name.empty() ? nullptr : qn::pcx::AsPcx(name.c_str()); }

}  // namespace

bool CFrameDecorationState::Supports(int feature) const { return AreaSupportsFeature(document, areaIndex, feature); }

int CFrameDecorationState::GetHelpKind() const {
    switch (Area().areaType) {
    case 3: return 1;
    case 6: case 9: case 10: return 2;
    case 5: return 3;
    case 8: return 4;
    default: return 0;
    }
}

// May leave the state partly filled when it returns false. A bag the frame does not support is
// skipped, and its record keeps the default values.
bool CFrameDecorationState::Load() {
    const PcxAreaRecord* engineArea = document ? PCX_GetAreaData(document, areaIndex) : nullptr;
    if (!engineArea || !area.CopyFrom(*engineArea))
        return false;
    PcxAreaRecord& record = Area();
    if ((record.flags & kTextFollowsShape) && record.decorationOn)
        record.margins = PcxRect{0, 0, 0, 0};
    if (Supports(kFeatureLetterPaper) && !ReadLetterPaper(letterPaper))
        return false;
    return !Supports(kFeatureBackground) || ReadBackground(background);
}

// Asks the engine for the frame's present letter paper; the copy held in letterPaper plays no
// part.
bool CFrameDecorationState::ReadLetterPaper(CLetterPaperData& out) const {
    CSprData bag;
    return PCX_GetFrameVincen(document, areaIndex, &bag) && ReadLetterPaperBag(bag, out);
}

bool CFrameDecorationState::ReadBackground(CFrameBackgroundData& out) const {
    CSprData bag;
    return PCX_GetFrameBackground(document, areaIndex, &bag) && ReadBackgroundBag(bag, out);
}

bool CFrameDecorationState::WriteLetterPaper(PCXDOC target, int index, const CLetterPaperData& paper) {
    CSprData bag;
    WriteLetterPaperBag(paper, bag);
    return PCX_SetFrameVincen(target, index, &bag) != 0;
}

bool CFrameDecorationState::WriteBackground(PCXDOC target, int index, const CFrameBackgroundData& data) {
    CSprData bag;
    // The size choice is looked up for the target frame, which may lack it even where the source
    // frame has it.
    WriteBackgroundBag(data, AreaSupportsFeature(target, index, kFeatureBackgroundSize), bag);
    return PCX_SetFrameBackground(target, index, &bag) != 0;
}

// An empty extractor counts as success and leaves the names as they are. For an extracted picture
// the earlier name must be saved before the temporary path replaces it, or RestoreImageNames could
// not bring it back.
bool CFrameDecorationState::ExtractImages(const ImageExtractor& extract) {
    if (!extract)
        return true;
    if (Supports(kFeatureBackground)) {
        const std::u16string path = extract(kBackgroundImage, document, areaIndex);
        if (!path.empty()) {
            tempImageFile[kBackgroundImage] = path;
            priorImageFile[kBackgroundImage] = background.imageFileName;
            background.imageFileName = path;
        }
    }
    if (Supports(kFeatureLetterPaper)) {
        const std::u16string path = extract(kLetterPaperImage, document, areaIndex);
        if (!path.empty()) {
            tempImageFile[kLetterPaperImage] = path;
            priorImageFile[kLetterPaperImage] = letterPaper.imageFileName;
            letterPaper.imageFileName = path;
        }
    }
    if (Supports(kFeaturePhotoFrame)) {
        const std::u16string path = extract(kPhotoFrameImage, document, areaIndex);
        if (!path.empty()) {
            // The path is recorded before AssignText can fail, so that RestoreImageNames still
            // finds and deletes the file.
            tempImageFile[kPhotoFrameImage] = path;
            priorImageFile[kPhotoFrameImage] = qn::pcx::TextOf(Area().photoFrameFile);
            if (!qn::pcx::AssignText(Area().photoFrameFile, path))
                return false;
        }
    }
    return true;
}

// File names count only while the cutout word is not 0. If both words are 0, differing names are
// no change; if both are 5 (kind 2 plus 3 for the photo frame), a different mask or photo-frame
// file is one.
bool CFrameDecorationState::PictureChanged(const PcxAreaRecord& engineArea) const {
    const PcxAreaRecord& own = Area();
    if (own.photoFrameCutout != engineArea.photoFrameCutout)
        return true;
    if (own.photoFrameCutout == 0)
        return false;
    return qn::pcx::TextOf(own.maskFile) != qn::pcx::TextOf(engineArea.maskFile) ||
           qn::pcx::TextOf(own.photoFrameFile) != qn::pcx::TextOf(engineArea.photoFrameFile);
}

// Returns false at the first step that fails, with the earlier steps already written to the frame.
bool CFrameDecorationState::ApplyToArea(PCXDOC targetDocument, int targetIndex) const {
    if (!targetDocument) {
        targetDocument = document;
        targetIndex = areaIndex;
    }
    PcxAreaRecord* target = targetDocument ? PCX_GetAreaData(targetDocument, targetIndex) : nullptr;
    if (!target)
        return false;
    const PcxAreaRecord& own = Area();
    const auto supports = [&](int feature) { return AreaSupportsFeature(targetDocument, targetIndex, feature); };

    // This flag is carried over whatever the target supports, unlike the parts below.
    FollowFlag(*target, own, kNoDecorationWhenEmpty);
    if (supports(kFeatureDecoration)) {
        CopyDecorationBlock(*target, own);
        FollowFlag(*target, own, kTextFollowsShape);
    }
    if (supports(kFeatureLineSpacing))
        target->lineSpacing = own.lineSpacing;
    int pictureChanged = 0;
    if (supports(kFeaturePhotoFrame)) {
        // Has to be compared before the next lines overwrite the target's cutout and file names,
        // after which no difference would be left to find.
        pictureChanged = PictureChanged(*target) ? 1 : 0;
        target->photoFrameCutout = own.photoFrameCutout;
        if (!qn::pcx::AssignText(target->maskFile, qn::pcx::TextOf(own.maskFile)) ||
            !qn::pcx::AssignText(target->photoFrameFile, qn::pcx::TextOf(own.photoFrameFile)))
            return false;
    }
    if (supports(kFeatureMargins)) {
        target->margins = own.margins;
        FollowFlag(*target, own, kMarginsFlag);
    }
    if (supports(kFeatureLetterPaper)) {
        if (!WriteLetterPaper(targetDocument, targetIndex, letterPaper))
            return false;
        // The bag write lays the frame out and may move the record.
        target = PCX_GetAreaData(targetDocument, targetIndex);
        // From here on the old pointer must not be used; the record is fetched anew after each bag
        // write.
        if (!target)
            return false;
        FollowFlag(*target, own, kLetterPaperUserFile);
    }

    // The picture-change marks are set just for this layout. They and the forced update are taken
    // back before laidOut is tested, so that a failed layout does not leave them on.
    PCX_DoChangePicture(targetDocument, targetIndex, pictureChanged);
    PCX_SetLongValue(targetDocument, 1, pictureChanged);
    PCX_SetForceUpdate(targetDocument);
    const bool laidOut = PCX_LayoutExecute(targetDocument, targetIndex) != 0;
    PCX_ClearForceUpdate(targetDocument);
    PCX_SetLongValue(targetDocument, 1, 0);
    PCX_DoChangePicture(targetDocument, targetIndex, 0);
    if (!laidOut)
        return false;

    if (supports(kFeatureBackground)) {
        if (!WriteBackground(targetDocument, targetIndex, background))
            return false;
        // Fetched again because the pointer from before the layout and the bag write may be stale.
        target = PCX_GetAreaData(targetDocument, targetIndex);
        if (!target)
            return false;
        FollowFlag(*target, own, kBackgroundUserFile);
    }
    return true;
}

// Model::Load passes the state itself as working when a frame fails to load, as no other state
// matters then.
void CFrameDecorationState::RestoreImageNames(const CFrameDecorationState& working) {
    const auto none = [](const std::array<std::u16string, 3>& files) {
        return std::all_of(files.begin(), files.end(), [](const std::u16string& f) { return f.empty(); });
    };
    // With no temporary file in either state the frame cannot be showing one, and the reload is
    // spared.
    if (none(tempImageFile) && none(working.tempImageFile))
        return;
    // A fresh load tells what the frame shows now. A picture chosen in the meantime matches no
    // temporary name and is left alone.
    CFrameDecorationState now;
    now.document = document;
    now.areaIndex = areaIndex;
    if (now.Load()) {
        if (now.Supports(kFeatureBackground) && now.background.type == CFrameBackgroundData::Picture)
            if (const std::u16string* name = EarlierName(now.background.imageFileName, *this, working, kBackgroundImage))
                PCX_SetBGImageFileName(document, areaIndex, NameOrNull(*name));
        if (now.Supports(kFeatureLetterPaper) && now.letterPaper.type == CLetterPaperData::Picture)
            if (const std::u16string* name = EarlierName(now.letterPaper.imageFileName, *this, working, kLetterPaperImage))
                PCX_SetVincenImageFileName(document, areaIndex, NameOrNull(*name));
        if (PhotoFrameShown(now.Area().photoFrameCutout)) {
            const std::u16string shown = qn::pcx::TextOf(now.Area().photoFrameFile);
            // The name must go into the engine's record, since now holds only a copy.
            PcxAreaRecord* live = PCX_GetAreaData(document, areaIndex);
            if (const std::u16string* name = EarlierName(shown, *this, working, kPhotoFrameImage); name && live) {
                qn::pcx::AssignText(live->photoFrameFile, *name);
                PCX_BackupData(document, areaIndex);
            }
        }
    }
    // Deletion follows the renaming and happens even if the reload failed. Only this state's names
    // are cleared; those in working remain, so other frames showing the same picture can still be
    // matched after its file is gone.
    for (std::u16string& file : tempImageFile) {
        if (file.empty())
            continue;
        std::error_code ignored;
        // With the error_code overload a missing or locked file is passed over without an
        // exception, and the remaining files are still handled.
        std::filesystem::remove(std::filesystem::path(file), ignored);
        file.clear();
    }
}

}  // namespace decoration
