/*
 * Keeps a frame's live record and content beside a committed copy, so that changes can be
 * detected, kept or taken back. Capture turns the live side into an independent AreaState, Commit
 * stores such a state, ChangedSinceCommit compares against it, and Restore writes one back to both
 * sides. Records and element texts own raw memory and are copied deeply, while pictures and object
 * storage are shared through pointers to constant data. A new kept member therefore has to be
 * added to the copy, move and comparison functions as well as to Capture and Restore.
 */
#include "layout/core/Area.h"

#include <cstring>

#include "layout/core/PcxCodes.h"
#include "layout/core/RecordFields.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {

// A zeroed record owns nothing, so it can be freed or copied into straight away.
AreaState::AreaState() { std::memset(&record, 0, sizeof record); }

AreaState::~AreaState() { FreeAreaRecord(record); }

AreaState::AreaState(const AreaState& other)
    : elements(other.elements), picture(other.picture), sampleWhereabouts(other.sampleWhereabouts),
      background(other.background), letterPaper(other.letterPaper), characterFormat(other.characterFormat),
      formatRuns(other.formatRuns), paragraphFormats(other.paragraphFormats), photoFrame(other.photoFrame),
      behindBackground(other.behindBackground), objectStorage(other.objectStorage)
{
    // CopyAreaRecord is also used on records that already hold data, so the target must not
    // contain random pointers when it is called.
    std::memset(&record, 0, sizeof record);
    CopyAreaRecord(record, other.record);
}

AreaState& AreaState::operator=(const AreaState& other)
{
    if (this != &other) {
        CopyAreaRecord(record, other.record);
        elements = other.elements;
        picture = other.picture;
        sampleWhereabouts = other.sampleWhereabouts;
        background = other.background;
        letterPaper = other.letterPaper;
        characterFormat = other.characterFormat;
        formatRuns = other.formatRuns;
        paragraphFormats = other.paragraphFormats;
        photoFrame = other.photoFrame;
        behindBackground = other.behindBackground;
        objectStorage = other.objectStorage;
    }
    return *this;
}

AreaState::AreaState(AreaState&& other) noexcept
    : elements(std::move(other.elements)), picture(std::move(other.picture)),
      sampleWhereabouts(other.sampleWhereabouts), background(std::move(other.background)),
      letterPaper(std::move(other.letterPaper)), characterFormat(other.characterFormat),
      formatRuns(std::move(other.formatRuns)), paragraphFormats(std::move(other.paragraphFormats)),
      photoFrame(std::move(other.photoFrame)), behindBackground(other.behindBackground),
      objectStorage(std::move(other.objectStorage))
{
    // The raw bytes carry the ownership over. Zeroing the source is essential: otherwise both
    // destructors would free the same memory.
    std::memcpy(&record, &other.record, sizeof record);
    std::memset(&other.record, 0, sizeof other.record);
}

AreaState& AreaState::operator=(AreaState&& other) noexcept
{
    if (this != &other) {
        // The old record's memory has to go first, as the byte copy below overwrites the only
        // pointers to it.
        FreeAreaRecord(record);
        std::memcpy(&record, &other.record, sizeof record);
        std::memset(&other.record, 0, sizeof other.record);
        elements = std::move(other.elements);
        picture = std::move(other.picture);
        sampleWhereabouts = other.sampleWhereabouts;
        background = std::move(other.background);
        letterPaper = std::move(other.letterPaper);
        characterFormat = other.characterFormat;
        formatRuns = std::move(other.formatRuns);
        paragraphFormats = std::move(other.paragraphFormats);
        photoFrame = std::move(other.photoFrame);
        behindBackground = other.behindBackground;
        objectStorage = std::move(other.objectStorage);
    }
    return *this;
}

namespace {

bool SameObjectStorage(const std::shared_ptr<const std::vector<std::uint8_t>>& a,
                       const std::shared_ptr<const std::vector<std::uint8_t>>& b)
{
    // Two null pointers are equal and one null is not. Otherwise the bytes decide, so a new save
    // with the same content does not count as a change.
    return a == b || (a && b && *a == *b);
}

}  // namespace

bool AreaState::operator==(const AreaState& other) const
{
    return SamePicture(picture, other.picture) && sampleWhereabouts == other.sampleWhereabouts &&
           elements == other.elements && background == other.background && letterPaper == other.letterPaper &&
           characterFormat == other.characterFormat && formatRuns == other.formatRuns &&
           paragraphFormats == other.paragraphFormats && photoFrame == other.photoFrame &&
           behindBackground == other.behindBackground && SameObjectStorage(objectStorage, other.objectStorage) &&
           FieldsEqual(AreaFields(), &record, &other.record);
}

// Overwrites the record without freeing anything, so it must not own memory yet. The -1 in
// rect.left is what ValidateAreaRecord takes as a frame still to be placed.
void InitNewAreaRecord(PcxAreaRecord& record, std::int32_t areaType, std::int32_t areaNumber)
{
    std::memset(&record, 0, sizeof record);
    record.areaType = areaType;
    record.areaNumber = areaNumber;
    record.frameId = -1;
    record.rect = {-1, -1, -1, -1};
    record.boundItem = -1;
    record.wrapChar = -1;
}

// Checks run in order and the first failure decides the code. Only the rectangle has a code of its
// own.
std::uint32_t ValidateAreaRecord(const PcxAreaRecord& r)
{
    if (r.areaType < 0 || r.areaType > 12)
        return kInvalidArgument;
    // Coordinates beyond 10 m are nonsense on any paper.
    constexpr std::int32_t kLimit = 1000000;
    const PcxRect& rc = r.rect;
    // Exactly -1 on the left skips all rectangle checks; any other negative value, such as -2, is
    // an ordinary coordinate. As 1000000 stands for 10 m, one unit is 0.01 mm.
    const bool placeAnew = rc.left == -1;
    if (!placeAnew) {
        for (std::int32_t v : {rc.left, rc.top, rc.right, rc.bottom})
            if (v < -kLimit || v > kLimit)
                return kRectOutOfRange;
        // Equal edges pass, so a rectangle may have no width or height.
        if (rc.right < rc.left || rc.bottom < rc.top)
            return kRectOutOfRange;
    }
    // A null list is fine as long as the count is 0.
    if (r.elementList.elementCount < 0 || r.elementList.elementCount > kMaxListElements ||
        (r.elementList.elementCount > 0 && !r.elementList.elements))
        return kInvalidArgument;
    if (r.wrapChar < -1 || r.wrapChar > 7)
        return kInvalidArgument;
    if (r.charSize < 0 || r.charSize > kLimit)
        return kInvalidArgument;
    // 0 passes besides the range 50 to 200, so 49 and 201 are refused but an unset scale is not.
    for (std::int32_t scale : {r.verticalScale, r.horizontalScale})
        if (scale != 0 && (scale < 50 || scale > 200))
            return kInvalidArgument;
    if (r.rotation < 0 || r.rotation > 360)
        return kInvalidArgument;
    for (const PcxRect& m : {r.margins})
        for (std::int32_t v : {m.left, m.top, m.right, m.bottom})
            if (v < 0 || v > kLimit)
                return kInvalidArgument;
    return kOk;
}

Area::Area(std::int32_t areaType, std::int32_t areaNumber, std::uint64_t uid) : uid_(uid)
{
    InitNewAreaRecord(live_, areaType, areaNumber);
    // Both sides start out equal, so a new area has no changes to report.
    CopyAreaRecord(committed_.record, live_);
}

Area::~Area()
{
    ClearElements();
    FreeAreaRecord(live_);
}

void Area::ClearElements()
{
    // The element's destructor does not release its text, so the text has to be freed before the
    // vector drops the records.
    for (auto& e : elements_)
        FreeText(e->text);
    elements_.clear();
}

AreaState Area::Capture() const
{
    AreaState state;
    CopyAreaRecord(state.record, live_);
    // Element texts become strings of their own, so the state stays valid after the live elements
    // are changed or freed. Selection, display list and handed-out blocks are not part of it.
    for (const auto& e : elements_) {
        ElementState s;
        s.kind = e->kind;
        s.index = e->index;
        s.text = TextOf(e->text);
        std::memcpy(s.layout, e->layout, sizeof s.layout);
        state.elements.push_back(std::move(s));
    }
    state.picture = picture_;
    state.sampleWhereabouts = sampleWhereabouts_;
    state.background = background;
    state.letterPaper = letterPaper;
    state.characterFormat = characterFormat;
    state.formatRuns = formatRuns;
    state.paragraphFormats = paragraphFormats;
    state.photoFrame = photoFrame;
    state.behindBackground = behindBackground;
    state.objectStorage = objectStorage;
    return state;
}

bool Area::Restore(const AreaState& state)
{
    // The display list belongs to the content being replaced, so it is stale until the next
    // layout.
    displayCurrent = false;
    bool ok = CopyAreaRecord(live_, state.record);
    ClearElements();
    for (const ElementState& s : state.elements) {
        auto e = std::make_unique<PcxElementRecord>();
        std::memset(e.get(), 0, sizeof *e);
        e->kind = s.kind;
        e->index = s.index;
        // AssignText stands first so that it still runs after an earlier failure; one failed text
        // does not stop the rest from being restored.
        ok = AssignText(e->text, s.text) && ok;
        std::memcpy(e->layout, s.layout, sizeof s.layout);
        elements_.push_back(std::move(e));
    }
    picture_ = state.picture;
    sampleWhereabouts_ = state.sampleWhereabouts;
    background = state.background;
    letterPaper = state.letterPaper;
    characterFormat = state.characterFormat;
    formatRuns = state.formatRuns;
    paragraphFormats = state.paragraphFormats;
    photoFrame = state.photoFrame;
    behindBackground = state.behindBackground;
    objectStorage = state.objectStorage;
    // Restoring the area's own committed state works too, as the assignment skips itself.
    committed_ = state;
    return ok;
}

bool Area::TakeContentOf(const Area& other)
{
    AreaState content = other.Capture();
    // The other area's record in the captured state is replaced by this one's, so type, number and
    // rectangle stay while the rest comes over. If that copy fails, this area is left unchanged.
    return CopyAreaRecord(content.record, live_) && Restore(content);
}

bool Area::Commit()
{
    committed_ = Capture();
    return true;
}

// Makes a full copy of the live state on each call, so it is better not called in tight loops.
bool Area::ChangedSinceCommit() const { return !(Capture() == committed_); }

PcxElementRecord* Area::ElementAt(int number)
{
    if (number < 0 || number >= ElementCount())
        return nullptr;
    // Each element is allocated separately, so the pointer survives later additions, but not
    // Restore.
    return elements_[static_cast<std::size_t>(number)].get();
}

int Area::FindElement(std::int32_t kind, std::int32_t index) const
{
    // The first match wins. AddElement does not look for duplicates, so callers that want one
    // element per kind and index must search first.
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i]->kind == kind && elements_[i]->index == index)
            return static_cast<int>(i);
    return -1;
}

int Area::AddElement(std::int32_t kind, std::int32_t index)
{
    auto e = std::make_unique<PcxElementRecord>();
    std::memset(e.get(), 0, sizeof *e);
    e->kind = kind;
    e->index = index;
    elements_.push_back(std::move(e));
    // The count is one more than the new element's number: the first call returns 1 for element 0.
    return ElementCount();
}

}  // namespace qn::pcx
