#pragma once
// One frame of a card document: its live record (the one callers write in
// place), its committed copy (the last backup or layout), its elements and its
// picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/core/DisplayList.h"
#include "layout/core/FormatRun.h"
#include "layout/core/FrameBackground.h"
#include "layout/core/MemoryBlock.h"
#include "layout/core/PhotoFrame.h"
#include "layout/core/PictureBitmap.h"
#include "layout/core/PictureOutline.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx {

struct ElementState {
    std::int32_t kind = 0;
    std::int32_t index = 0;
    std::u16string text;
    std::int32_t layout[4] = {0, 0, 0, 0};
    friend bool operator==(const ElementState&, const ElementState&) = default;
};

// An owned deep copy of everything an area is: what undo and card files keep.
class AreaState {
public:
    AreaState();
    ~AreaState();
    AreaState(const AreaState& other);
    AreaState& operator=(const AreaState& other);
    AreaState(AreaState&& other) noexcept;
    AreaState& operator=(AreaState&& other) noexcept;

    bool operator==(const AreaState& other) const;

    PcxAreaRecord record;
    std::vector<ElementState> elements;
    std::shared_ptr<const Picture> picture;
    std::int32_t sampleWhereabouts = 0;
    FrameBackground background;
    LetterPaper letterPaper;
    bool characterFormat = false;  // the text carries character formats
    FormatRuns formatRuns;
    ParagraphFormats paragraphFormats;
    PhotoFrame photoFrame;
    bool behindBackground = false;  // drawn under the card's background
    // An object frame's embedded object as its storage's bytes (null when
    // the frame holds none); shared, as a new save makes new bytes.
    std::shared_ptr<const std::vector<std::uint8_t>> objectStorage;
};

class Area {
public:
    Area(std::int32_t areaType, std::int32_t areaNumber, std::uint64_t uid);
    ~Area();
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    std::uint64_t Uid() const { return uid_; }
    PcxAreaRecord& Live() { return live_; }
    const PcxAreaRecord& Live() const { return live_; }

    // The live state as it stands now.
    AreaState Capture() const;
    const AreaState& Committed() const { return committed_; }
    // Makes the live and committed state equal to state.
    bool Restore(const AreaState& state);
    // committed := live; false when memory is short.
    bool Commit();
    // Gives this area what other holds beside its record (elements, picture,
    // backgrounds, formats, photo frame), committed with the live record; a
    // copy made from the record alone would lose them.
    bool TakeContentOf(const Area& other);
    bool ChangedSinceCommit() const;

    // Elements of address-side frames, numbered in creation order.
    int ElementCount() const { return static_cast<int>(elements_.size()); }
    PcxElementRecord* ElementAt(int number);
    int FindElement(std::int32_t kind, std::int32_t index) const;
    int AddElement(std::int32_t kind, std::int32_t index);  // new count

    const std::shared_ptr<const Picture>& PictureData() const { return picture_; }
    void SetPicture(std::shared_ptr<const Picture> picture) { picture_ = std::move(picture); }
    std::int32_t SampleWhereabouts() const { return sampleWhereabouts_; }
    void SetSampleWhereabouts(std::int32_t value) { sampleWhereabouts_ = value; }

    bool selected = false;
    bool pictureChanging = false;

    // Kept like the picture: captured, restored, undone and stored.
    FrameBackground background;
    LetterPaper letterPaper;
    bool characterFormat = false;
    FormatRuns formatRuns;
    ParagraphFormats paragraphFormats;
    // Where the view's text editor stands in this frame; not kept or undone.
    TextSelection textSelection;
    PhotoFrame photoFrame;
    // Drawn under the card's background picture or gradation, not over it.
    bool behindBackground = false;
    std::shared_ptr<const std::vector<std::uint8_t>> objectStorage;
    // What a new object frame is to hold and the label its icon shows, until
    // its first layout makes the object (not kept in files or undo).
    std::vector<std::uint16_t> objectDescription;
    std::u16string iconLabel;
    // Picture data handed to the program that the engine keeps until the
    // next request or until the area goes: the photo frame's block, the
    // picture's metadata record and its pixels with their mask.
    KeptMemoryBlock photoFrameBlock;
    std::unique_ptr<MetaDataRecord> metaData;
    BitmapRecord bitmapRecord;
    BitmapRecord maskRecord;

    // What the last layout of the area produced; stale once the area is
    // restored (undo, load) until it is laid out again.
    DisplayList display;
    bool displayCurrent = false;

private:
    void ClearElements();

    std::uint64_t uid_;
    PcxAreaRecord live_;
    AreaState committed_;
    std::vector<std::unique_ptr<PcxElementRecord>> elements_;
    std::shared_ptr<const Picture> picture_;
    std::int32_t sampleWhereabouts_ = 0;
};

// Zero record with the defaults of a new area.
void InitNewAreaRecord(PcxAreaRecord& record, std::int32_t areaType, std::int32_t areaNumber);

// 0 when the record's values are usable, else the code a layout or load fails with.
std::uint32_t ValidateAreaRecord(const PcxAreaRecord& record);

}  // namespace qn::pcx
