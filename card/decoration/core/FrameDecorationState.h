#pragma once
// The decoration of one frame as the decoration dialog holds it: a copy of
// the frame's record with its background and letter paper, the temporary
// files its embedded pictures were taken out into, and the writing of all of
// it back into a frame in the order the engine needs (letter paper before the
// layout, background after it).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "card/decoration/core/AreaRecordHolder.h"
#include "card/decoration/core/DecorationRecords.h"
#include "layout/Pcx.h"

namespace decoration {

// Capabilities of a frame that decoration uses (AreaSupportsFeature).
enum Feature : int {
    kFeatureDecoration = 1,
    kFeatureMargins = 3,
    kFeatureBackground = 4,
    kFeatureLetterPaper = 5,
    kFeaturePhotoFrame = 6,
    kFeatureBackgroundSize = 7,
    kFeatureLineSpacing = 8,
    kFeatureEmptyDecoration = 9,
};

// Flag bits of the area record.
inline constexpr std::uint32_t kTextFollowsShape = 0x4;
inline constexpr std::uint32_t kBackgroundUserFile = 0x100;
inline constexpr std::uint32_t kLetterPaperUserFile = 0x200;
inline constexpr std::uint32_t kNoDecorationWhenEmpty = 0x400;
inline constexpr std::uint32_t kPhotoFrameUserFile = 0x800;
inline constexpr std::uint32_t kMarginsFlag = 0x1000;

// The embedded pictures a frame can hold, in the order of the temporary files.
enum ImageSlot : int { kBackgroundImage = 0, kLetterPaperImage = 1, kPhotoFrameImage = 2 };

// Writes a frame's embedded picture of the slot into a temporary file and
// gives its path; empty when the frame holds none.
using ImageExtractor = std::function<std::u16string(ImageSlot slot, PCXDOC document, int area)>;

// The photo-frame and cutout word (+176): the cutout kind, plus 3 while a
// photo frame is shown.
inline constexpr std::int32_t kPhotoFrameOffset = 3;
inline bool PhotoFrameShown(std::int32_t word) { return word >= kPhotoFrameOffset; }
inline std::int32_t CutoutKind(std::int32_t word) { return PhotoFrameShown(word) ? word - kPhotoFrameOffset : word; }

class CFrameDecorationState {
public:
    PCXDOC document = nullptr;
    int areaIndex = -1;
    CAreaRecordHolder area;
    CFrameBackgroundData background;
    CLetterPaperData letterPaper;
    std::array<std::u16string, 3> tempImageFile;
    std::array<std::u16string, 3> priorImageFile;

    PcxAreaRecord& Area() { return area.Record(); }
    const PcxAreaRecord& Area() const { return area.Record(); }

    // Copies the frame's record (margins cleared while the text follows a
    // shown decoration: the shape places the text then) and reads the bags
    // the frame supports. False when the frame or a bag cannot be read.
    bool Load();
    bool ReadLetterPaper(CLetterPaperData& out) const;
    bool ReadBackground(CFrameBackgroundData& out) const;
    // Takes the embedded pictures out into temporary files, which the bags
    // and the photo-frame path then name.
    bool ExtractImages(const ImageExtractor& extract);
    // Writes this state into the frame (its own one when targetDocument is
    // null), only what that frame supports.
    bool ApplyToArea(PCXDOC targetDocument, int targetIndex) const;
    // Whether the photo frame or cutout differs from the engine's record.
    bool PictureChanged(const PcxAreaRecord& engineArea) const;
    // After the dialog: a frame that still shows one of the temporary
    // pictures is renamed back to the file that picture came from, and the
    // temporary files are deleted.
    void RestoreImageNames(const CFrameDecorationState& working);

    bool Supports(int feature) const;
    // The context-help kind of the frame: 1 sender, 2 text-like, 3 picture, 4 object, else 0.
    int GetHelpKind() const;

    static bool WriteLetterPaper(PCXDOC document, int index, const CLetterPaperData& paper);
    static bool WriteBackground(PCXDOC document, int index, const CFrameBackgroundData& background);
};

}  // namespace decoration
