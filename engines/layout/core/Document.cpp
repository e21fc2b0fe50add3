/*
 * Keeps a card's areas and document record and takes edits to them through an undo history. Live
 * state is set against a committed copy: Layout finds an edit by comparing the two, records the
 * committed state for undo and commits the live one. Undo items name areas by uid, because indices
 * shift as areas come, go and move. Applying an item swaps its stored state with the current one,
 * so the same item then serves the opposite direction. SelectOnly and MoveStep hold selection
 * events back while they work and raise one at the end.
 */
#include "layout/core/Document.h"

#include <algorithm>
#include <cstring>

#include "layout/core/CardLimits.h"
#include "layout/core/ObjectFrameHost.h"
#include "layout/core/PageExtent.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/PrintPlan.h"
#include "layout/core/RecordFields.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {

namespace {

constexpr std::int32_t kPostcardWidth = 10000;  // 100 x 148 mm
constexpr std::int32_t kPostcardHeight = 14800;
constexpr std::int32_t kVerticalWriting = 1;  // an area's writingDirection

// Keeps select events off while the document changes its own selection.
class SelectEventPause {
public:
    // A counter rather than a flag, so pauses nest: when an inner one ends, the outer one still
    // holds.
    explicit SelectEventPause(int& counter) : counter_(counter) { ++counter_; }
    ~SelectEventPause() { --counter_; }

private:
    int& counter_;
};

}  // namespace

// The answer arrives through document.inquiryAnswer while RaiseInquiry runs. It is cleared before,
// so an old answer is not taken for this one, and after, so none is left over. Without a view or
// an answer the fallback is returned.
std::int32_t Inquire(Document& document, std::uint32_t code, std::int32_t style, std::int32_t value,
                     std::int32_t fallback)
{
    document.inquiryAnswer.reset();
    if (document.view)
        document.view->RaiseInquiry(code, style, value);
    const std::int32_t answer = document.inquiryAnswer.value_or(fallback);
    document.inquiryAnswer.reset();
    return answer;
}

// Frees the record's buffers before zeroing it, so r must be zeroed or validly filled on entry;
// raw memory would have stray pointers freed.
void InitDocumentRecord(PcxDocumentData& r)
{
    FreeDocumentRecord(r);
    std::memset(&r, 0, sizeof r);
    r.paperId = 0;
    r.paperRect = {0, 0, kPostcardWidth, kPostcardHeight};
    r.documentDirection = 1;
    r.postalBoxCount = 7;
    r.senderMode = 1;
    r.printParams.values[0] = 1;
    r.printParams.values[1] = 1;
    r.printParams.values[2] = 1;
    r.documentBackground.patternSize = 100;
    r.zoomByPercent = 0;
    r.fitMode = 5;
    r.zoomPercent = 100;
    r.viewKind = 1;
    r.gridPattern = 2;
    r.gridInterval = 500;
    r.gridColor = 0xC0C0C0;
    r.numeralWord = 0x17026;
    AssignText(r.companyHonorific, u"御中");
    AssignText(r.departmentHonorific, u"御中");
    AssignText(r.titleHonorific, u"様");
    r.senderPostalPlacement = 5;
    r.frameLinesInEffect = 1;
    r.frameLinesShown = 1;
    r.printRect = r.paperRect;
}

Document::Document()
{
    // Both copies are zeroed first because InitDocumentRecord frees what the record holds and
    // CommitDocument copies over committed_.
    std::memset(&record_, 0, sizeof record_);
    std::memset(&committed_, 0, sizeof committed_);
    InitDocumentRecord(record_);
    CommitDocument();
}

Document::~Document()
{
    // The view hears of the closing while the areas and the record still exist.
    if (view)
        view->DocumentClosing();
    areas_.clear();
    FreeDocumentRecord(record_);
    FreeText(record_.title);
    FreeText(record_.fileName);
    FreeDocumentRecord(committed_);
}

void Document::CommitDocument() { CopyFields(DocumentFields(), &committed_, &record_); }

// Null for an index out of range. Callers pass a failed lookup's -1 straight in and rely on this.
Area* Document::AreaAt(int index)
{
    if (index < 0 || index >= AreaCount())
        return nullptr;
    return areas_[static_cast<std::size_t>(index)].get();
}

int Document::IndexOfUid(std::uint64_t uid) const
{
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i]->Uid() == uid)
            return static_cast<int>(i);
    return -1;
}

int Document::IndexOfFrameId(std::int32_t frameId) const
{
    // A negative id means none was assigned yet, so searching for one would hit an arbitrary area
    // that has not been through Layout.
    if (frameId < 0)
        return -1;
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i]->Live().frameId == frameId)
            return static_cast<int>(i);
    return -1;
}

// CreateArea does not check for duplicates, so with equal pairs the lowest index wins.
int Document::IndexOfTypeNumber(std::int32_t areaType, std::int32_t areaNumber) const
{
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i]->Live().areaType == areaType && areas_[i]->Live().areaNumber == areaNumber)
            return static_cast<int>(i);
    return -1;
}

// Compares addresses, so a copy of a record is not found; StoreAreaBefore falls back to type and
// number for that case.
int Document::IndexOfRecord(const PcxAreaRecord* record) const
{
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (&areas_[i]->Live() == record)
            return static_cast<int>(i);
    return -1;
}

// Call it after undo_.Record: the undo item takes editFlag_ as it was before the change, and this
// sets it.
void Document::MarkChanged()
{
    editFlag_ = true;
    backedUp_ = false;
    lastChange_ = Clock::now();
}

void Document::SetEditFlag(bool on)
{
    editFlag_ = on;
    if (on)
        lastChange_ = Clock::now();
}

std::int64_t Document::SecondsSinceChange() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - lastChange_).count();
}

// A number that was not set reads as 0, except number 0, which reads as -1.
std::int32_t Document::LongValue(std::int32_t n) const
{
    const auto it = longValues_.find(n);
    if (it != longValues_.end())
        return it->second;
    return n == 0 ? -1 : 0;
}

void Document::RecomputePrintRect()
{
    const PcxRect& m = record_.paperMargins;
    const PageSize page = PageExtent(record_);
    const std::int32_t w = page.width, h = page.height;
    // The max keeps the rect from turning inside out: left and right margins of 6000 on a 10000
    // wide page give right = max(6000, 4000) = 6000, an empty width.
    record_.printRect = {m.left, m.top, std::max(m.left, w - m.right), std::max(m.top, h - m.bottom)};
}

// On refusal newCount is 0 and nothing has changed.
std::uint32_t Document::CreateArea(std::int32_t areaType, std::int32_t areaNumber, int& newCount)
{
    newCount = 0;
    if (areaType < 0 || areaType > 12)
        return kInvalidArgument;
    if (areas_.size() >= kMaxCardAreas)
        return kCardLimitExceeded;
    auto area = std::make_unique<Area>(areaType, areaNumber, NewUid());
    const std::uint64_t uid = area->Uid();
    areas_.push_back(std::move(area));
    // The counters cover types 0 to 10; types 11 and 12 are accepted but not counted.
    if (areaType <= 10)
        ++record_.areaCounts[areaType];
    // The item carries no area state. ApplyUndoItem captures it when the insertion is undone,
    // which is what redo then rebuilds from.
    UndoItem item;
    item.type = UndoItem::Type::AreaInsert;
    item.uid = uid;
    item.index = AreaCount() - 1;
    undo_.Record(std::move(item), editFlag_);
    MarkChanged();
    newCount = AreaCount();
    return kOk;
}

std::uint32_t Document::DeleteArea(int index, bool userEdit)
{
    Area* area = AreaAt(index);
    if (!area)
        return kInvalidArgument;
    const std::uint64_t uid = area->Uid();
    // A deletion that is not the user's first tries to take the area's creation out of the open
    // undo group; if that works, no removal is recorded either.
    if (userEdit || !undo_.ForgetAreaCreatedInOpenGroup(uid)) {
        UndoItem item;
        item.type = UndoItem::Type::AreaRemove;
        item.uid = uid;
        item.index = index;
        item.area = area->Capture();
        undo_.Record(std::move(item), editFlag_);
    }
    // Read before the erase, which destroys the area.
    const bool wasSelected = area->selected;
    areas_.erase(areas_.begin() + index);
    if (carrierUid_ == uid)
        carrierUid_ = 0;
    MarkChanged();
    if (wasSelected)
        RaiseSelectionChanged();
    return kOk;
}

// to is the place in the finished list. With A B C D, moving 0 to 2 leaves B C D after the erase
// and B C A D after the insert.
std::uint32_t Document::MoveArea(int from, int to)
{
    Area* area = AreaAt(from);
    if (!area || to < 0 || to >= AreaCount())
        return kInvalidArgument;
    if (from == to)
        return kOk;
    // Undone as a removal at the old place and an insertion at the new one.
    UndoItem removed;
    removed.type = UndoItem::Type::AreaRemove;
    removed.uid = area->Uid();
    removed.index = from;
    removed.area = area->Capture();
    // Both items carry the same uid, so their order matters: undo runs backwards, taking the area
    // from the new place first. Were it still in the list, the re-insertion at the old place would
    // be skipped.
    UndoItem inserted = removed;
    inserted.type = UndoItem::Type::AreaInsert;
    inserted.index = to;
    undo_.Open(editFlag_);
    undo_.Record(std::move(removed), editFlag_);
    undo_.Record(std::move(inserted), editFlag_);
    undo_.Close();
    auto held = std::move(areas_[static_cast<std::size_t>(from)]);
    areas_.erase(areas_.begin() + from);
    areas_.insert(areas_.begin() + to, std::move(held));
    MarkChanged();
    return kOk;
}

std::uint32_t Document::Backup(int index)
{
    // Index -1 commits the document record and all areas. No undo item is written, so changes made
    // up to here no longer count as an edit when Layout compares.
    if (index == -1) {
        CommitDocument();
        for (auto& a : areas_)
            a->Commit();
        return kOk;
    }
    Area* area = AreaAt(index);
    if (!area)
        return kInvalidArgument;
    area->Commit();
    return kOk;
}

// Types 0 to 4 show on side 0 only. Types 3 and 4 also need sender mode 1 or 4, and type 4 a
// postal placement other than 4; a fresh record, with mode 1 and placement 5, shows both.
bool Document::IsTypeVisible(std::int32_t areaType) const
{
    const PcxDocumentData& r = record_;
    if (areaType <= 4 && r.side != 0)
        return false;
    if (areaType == 3)
        return r.senderMode == 1 || r.senderMode == 4;
    if (areaType == 4)
        return r.senderPostalPlacement != 4 && (r.senderMode == 1 || r.senderMode == 4);
    return true;
}

bool Document::IsShown(int index) const
{
    if (index < 0 || index >= AreaCount())
        return false;
    const PcxAreaRecord& r = areas_[static_cast<std::size_t>(index)]->Live();
    // 0 leaves the choice to the type's rule, 1 shows the area and other values hide it.
    if (r.visibility == 0)
        return IsTypeVisible(r.areaType);
    return r.visibility == 1;
}

// Takes in a live record the caller has already edited: checks it, fetches a picture or object it
// lacks, gives it an id and a place, then records undo and commits. An early return leaves the
// edit in the live record, uncommitted and without an undo item.
std::uint32_t Document::Layout(int index, const FramePlacement* placement)
{
    Area* area = AreaAt(index);
    if (!area)
        return kInvalidArgument;
    PcxAreaRecord& r = area->Live();
    // The caller's record first, as it stands; then what a card file could
    // not keep, which is refused here, where an edit lands.
    if (const std::uint32_t bad = ValidateAreaRecord(r))
        return bad;
    if (const std::uint32_t bad = CheckAreaLimits(area->Capture()))
        return bad;
    // A picture frame reads its picture when its file name changed or a
    // picture change is bracketed.
    if (r.areaType == 5) {
        const std::u16string name = TextOf(r.frameText);
        const auto& current = area->PictureData();
        if (!name.empty() && (area->pictureChanging || !current || current->sourceName != name)) {
            // Read into a new Picture that is installed after the read succeeds, so a failed read
            // keeps the current one.
            auto picture = std::make_shared<Picture>();
            if (const std::uint32_t code = ReadPictureFile(PathOf(name), picture->bytes))
                return code;
            picture->sourceName = name;
            picture->serverFile = name;
            area->SetPicture(std::move(picture));
        }
    }
    // A new object frame gets its object from the program hosting objects.
    if (r.areaType == kObjectFrameType && !area->objectStorage && !area->objectDescription.empty()) {
        // The description is dropped once storage is held, so the host is asked once. After a
        // failure it stays, and the next Layout tries again.
        const ObjectFrameHost& host = GetObjectFrameHost();
        if (!host.make)
            return kObjectProgramMissing;
        std::vector<std::uint8_t> storage;
        if (const std::uint32_t code = host.make(area->objectDescription, area->iconLabel, storage))
            return code;
        if (storage.empty() || storage.size() > kMaxObjectStorage)
            return kCardLimitExceeded;
        area->objectStorage = std::make_shared<const std::vector<std::uint8_t>>(std::move(storage));
        area->objectDescription.clear();
    }
    if (r.frameId < 0)
        r.frameId = nextFrameId_++;
    PcxRect placed{};
    // A point the user gave is on the page already; every other default
    // place is on the card.
    const bool atInsertPoint = modes.insertX >= 0 && modes.insertY >= 0;
    bool placedOnCard = false;
    // A left edge of -1 marks a frame without a place. The placement may decline by returning
    // false, and the frame is then centred below.
    if (r.rect.left == -1 && placement && placement->DefaultRect(*this, *area, placed)) {
        r.rect = placed;
        constexpr std::int32_t kAddresseeBoxes = 0, kSenderBoxes = 4;
        // Types 0 and 4 get a card place even while an insert point is set, so they still need the
        // card's offset.
        placedOnCard = !atInsertPoint || r.areaType == kAddresseeBoxes || r.areaType == kSenderBoxes;
    } else if (r.rect.left == -1) {
        // Centred on the card, one label of a label sheet.
        const PrintSheet sheet(record_);
        const std::int32_t w = sheet.CardWidth(), h = sheet.CardHeight();
        // Three fifths of the card along the lines, a fifth across them:
        // vertical text runs down its columns, so its frame stands upright.
        const bool textFrame = r.areaType == 6 || r.areaType == 9 || r.areaType == 10;
        const bool upright = textFrame && r.writingDirection == kVerticalWriting;
        // On a 10000 x 14800 card horizontal text gets 6000 x 2960 at (2000, 5920), vertical text
        // 2000 x 8880 at (4000, 2960).
        const std::int32_t fw = w * (upright ? 2 : 6) / 10, fh = h * (upright ? 6 : 2) / 10;
        std::int32_t x = (w - fw) / 2, y = (h - fh) / 2;
        if (atInsertPoint) {
            x = modes.insertX;
            y = modes.insertY;
        }
        r.rect = {x, y, x + fw, y + fh};
        placedOnCard = !atInsertPoint;
    }
    if (placedOnCard) {
        // Default places are on the card, which lies beside an opened flap.
        const PageOffset at = CardOriginOnPage(record_);
        r.rect = {r.rect.left + at.x, r.rect.top + at.y, r.rect.right + at.x, r.rect.bottom + at.y};
    }
    // The live record already holds the edit, so the state to return to is the committed one, not
    // a fresh capture. Without a difference no undo step appears.
    if (area->ChangedSinceCommit()) {
        UndoItem item;
        item.type = UndoItem::Type::AreaChange;
        item.uid = area->Uid();
        item.area = area->Committed();
        undo_.Record(std::move(item), editFlag_);
        area->Commit();
        MarkChanged();
    }
    viewRects.erase(r.frameId);
    return kOk;
}

std::uint32_t Document::SetBehindBackground(int index, bool behind)
{
    Area* area = AreaAt(index);
    if (!area)
        return kInvalidArgument;
    if (area->behindBackground == behind)
        return kOk;
    // Must come before the flag is set, since it captures the area as it stands now.
    if (const std::uint32_t code = StoreAreaBefore(&area->Live()))
        return code;
    area->behindBackground = behind;
    area->Commit();
    MarkChanged();
    return kOk;
}

bool Document::IsSelected(int index) const
{
    return index >= 0 && index < AreaCount() && areas_[static_cast<std::size_t>(index)]->selected;
}

// The carrier is the area last selected. When it is deselected, the role goes to the selected area
// highest in the list, not to the one selected before it; deselecting another area leaves the
// carrier alone.
std::uint32_t Document::Select(int index, bool on)
{
    Area* area = AreaAt(index);
    if (!area)
        return kInvalidArgument;
    area->selected = on;
    if (on) {
        carrierUid_ = area->Uid();
    } else if (carrierUid_ == area->Uid()) {
        carrierUid_ = 0;
        for (auto it = areas_.rbegin(); it != areas_.rend(); ++it)
            if ((*it)->selected) {
                carrierUid_ = (*it)->Uid();
                break;
            }
    }
    RaiseSelectionChanged();
    return kOk;
}

void Document::ReleaseSelection()
{
    for (auto& a : areas_)
        a->selected = false;
    carrierUid_ = 0;
    RaiseSelectionChanged();
}

void Document::SelectOnly(const std::vector<int>& indices)
{
    {
        // The inner scope ends the pause before the single event below; raised inside it, that
        // event would be held back too.
        SelectEventPause pause(selectEventsSuspended_);
        ReleaseSelection();
        // Indices out of range are passed over, and the last valid one becomes the carrier.
        for (int index : indices)
            Select(index, true);
    }
    RaiseSelectionChanged();
}

std::int32_t Document::CurrentSelectFrameId() const
{
    const int i = IndexOfUid(carrierUid_);
    // The flag is checked as well as the uid, because AfterContentReplaced clears the flags
    // without touching carrierUid_.
    if (i < 0 || !areas_[static_cast<std::size_t>(i)]->selected)
        return -1;
    return areas_[static_cast<std::size_t>(i)]->Live().frameId;
}

void Document::RaiseSelectionChanged()
{
    if (events && SelectEventsEnabled())
        events->SelectionChanged();
}

void Document::GroupUndo(bool open)
{
    if (open)
        undo_.Open(editFlag_);
    else
        undo_.Close();
}

// Runs backwards, since a later item's index counts on the items before it having been applied.
void Document::RollBack(UndoStep& step)
{
    for (auto it = step.items.rbegin(); it != step.items.rend(); ++it)
        ApplyUndoItem(*it, false);
}

// Undoes the step and lets it go: it is not handed to redo, and the edit flag returns to the value
// kept with the step, so a cancelled edit does not leave the document marked as changed.
void Document::CancelUndo()
{
    auto step = undo_.TakeForCancel();
    if (!step)
        return;
    SelectEventPause pause(selectEventsSuspended_);
    RollBack(*step);
    editFlag_ = step->editFlagBefore;
}

// For callers about to edit an area: call it before the first change. It records the current state
// and commits it, so a following Layout compares against this point.
std::uint32_t Document::StoreAreaBefore(const PcxAreaRecord* record)
{
    if (!record)
        return kInvalidArgument;
    int index = IndexOfRecord(record);
    if (index < 0)
        index = IndexOfTypeNumber(record->areaType, record->areaNumber);
    Area* area = AreaAt(index);
    if (!area)
        return kInvalidArgument;
    UndoItem item;
    item.type = UndoItem::Type::AreaChange;
    item.uid = area->Uid();
    item.area = area->Capture();
    undo_.Record(std::move(item), editFlag_);
    area->Commit();
    return kOk;
}

void Document::StoreDocumentBefore()
{
    UndoItem item;
    item.type = UndoItem::Type::DocChange;
    // The copy owns buffers that a plain delete would leak, hence the deleter.
    item.document = std::shared_ptr<PcxDocumentData>(new PcxDocumentData{}, [](PcxDocumentData* d) {
        FreeDocumentRecord(*d);
        delete d;
    });
    CopyFields(DocumentFields(), item.document.get(), &record_);
    // The picture lives outside the record, so it is kept beside it for ApplyUndoItem to swap
    // back.
    item.paperPicture = pictures_.background;
    undo_.Record(std::move(item), editFlag_);
    CommitDocument();
}

void Document::StoreFlag(std::int32_t value)
{
    UndoItem item;
    item.type = UndoItem::Type::Flag;
    item.flagValue = value;
    // Outside a group the flag joins the step last moved, and is dropped if there is none to join.
    // The two branches exclude each other by depth, so item is not used after being moved from.
    if (undo_.Depth() == 0 && undo_.AttachToLastMoved(std::move(item)))
        return;
    if (undo_.Depth() > 0)
        undo_.Record(std::move(item), editFlag_);
}

// forward is true for redo. A case that finds its area already gone, or already present for an
// insertion, returns with the item unchanged.
void Document::ApplyUndoItem(UndoItem& item, bool forward)
{
    switch (item.type) {
    case UndoItem::Type::AreaChange: {
        Area* area = AreaAt(IndexOfUid(item.uid));
        if (!area)
            return;
        AreaState now = area->Capture();
        area->Restore(item.area);
        item.area = std::move(now);
        break;
    }
    case UndoItem::Type::AreaInsert:
    case UndoItem::Type::AreaRemove: {
        // Undoing a removal and redoing an insertion both insert: for AreaRemove with forward
        // false, false == false gives true.
        const bool insertNow = (item.type == UndoItem::Type::AreaInsert) == forward;
        if (insertNow) {
            if (IndexOfUid(item.uid) >= 0)
                return;
            // The area is rebuilt under its old uid, so other items in the history still find it.
            auto area = std::make_unique<Area>(item.area.record.areaType, item.area.record.areaNumber, item.uid);
            area->Restore(item.area);
            // The list may be shorter now than when the index was recorded.
            const int at = std::clamp(item.index, 0, AreaCount());
            areas_.insert(areas_.begin() + at, std::move(area));
        } else {
            const int index = IndexOfUid(item.uid);
            if (index < 0)
                return;
            item.area = areas_[static_cast<std::size_t>(index)]->Capture();
            item.index = index;
            if (carrierUid_ == item.uid)
                carrierUid_ = 0;
            areas_.erase(areas_.begin() + index);
        }
        break;
    }
    case UndoItem::Type::DocChange: {
        auto now = std::shared_ptr<PcxDocumentData>(new PcxDocumentData{}, [](PcxDocumentData* d) {
            FreeDocumentRecord(*d);
            delete d;
        });
        // The current record must be saved before the next line overwrites it; it becomes the
        // item's state for the opposite direction.
        CopyFields(DocumentFields(), now.get(), &record_);
        CopyFields(DocumentFields(), &record_, item.document.get(), true);
        CommitDocument();
        item.document = std::move(now);
        // The background's picture comes back with the record that names it.
        std::swap(pictures_.background, item.paperPicture);
        break;
    }
    // Nothing to apply; the value reaches the handler through UndoRestore.
    case UndoItem::Type::Flag:
        break;
    }
}

// Takes a step off one list, applies its items and puts it on the other. Selection events wait
// until all items are done.
std::uint32_t Document::MoveStep(bool undo)
{
    if (undo ? !undo_.CanUndo() : !undo_.CanRedo())
        return kInvalidArgument;
    if (currentItem_)
        return kInvalidArgument;  // an undo is already running
    UndoStep step = undo ? undo_.TakeUndo() : undo_.TakeRedo();
    const std::uint64_t generation = undo_.Generation();
    {
        SelectEventPause pause(selectEventsSuspended_);
        if (!events || !events->UndoEvent(false))
            OnUndoStart();
        auto applyOne = [&](UndoItem& item) {
            currentItem_ = &item;
            currentItemApplied_ = false;
            currentForward_ = !undo;
            if (events)
                events->UndoEvent(true);
            // During UndoEvent(true) a handler may call UndoRestore, which applies the item
            // itself. Applying it again here would swap the old state straight back.
            if (!currentItemApplied_)
                ApplyUndoItem(item, !undo);
            currentItem_ = nullptr;
        };
        if (undo)
            for (auto it = step.items.rbegin(); it != step.items.rend(); ++it)
                applyOne(*it);
        else
            for (auto& item : step.items)
                applyOne(item);
    }
    // A handler that cleared the history meanwhile drops the step.
    if (undo_.Generation() == generation) {
        if (undo)
            undo_.PutRedo(std::move(step));
        else
            undo_.PutUndo(std::move(step));
    }
    // Undo and redo are changes too, so the document is marked edited even when it returns to an
    // earlier state.
    MarkChanged();
    RaiseSelectionChanged();
    return kOk;
}

std::uint32_t Document::Undo() { return MoveStep(true); }
std::uint32_t Document::Redo() { return MoveStep(false); }

std::uint32_t Document::OnUndoStart() { return kOk; }

// Works only while MoveStep has an item in hand. A second call for the same item does not apply it
// again but reports the same values; values[1] is 0 for items other than flags.
std::uint32_t Document::UndoRestore(std::int32_t values[2])
{
    if (!currentItem_)
        return kInvalidArgument;
    if (!currentItemApplied_) {
        ApplyUndoItem(*currentItem_, currentForward_);
        currentItemApplied_ = true;
    }
    if (values) {
        values[0] = currentItem_->ReportedKind();
        values[1] = currentItem_->type == UndoItem::Type::Flag ? currentItem_->flagValue : 0;
    }
    return kOk;
}

// zoom[0] selects the mode: 1 takes a percentage of 10 to 400 from zoom[2], 0 a fit mode from
// zoom[1]. {0, 5, 0} sets fit mode 5 and leaves the stored percentage as it was.
std::uint32_t Document::SetZoom(const std::int32_t zoom[3])
{
    if (!zoom)
        return kInvalidArgument;
    if (zoom[0] == 1) {
        if (zoom[2] < 10 || zoom[2] > 400)
            return kInvalidArgument;
    } else if (zoom[0] == 0) {
        if (zoom[1] != 1 && zoom[1] != 3 && zoom[1] != 5 && zoom[1] != 103)
            return kInvalidArgument;
    } else {
        return kInvalidArgument;
    }
    // Written to both copies, so the zoom does not show up as a difference between them; no undo
    // item is made.
    for (PcxDocumentData* r : {&record_, &committed_}) {
        r->zoomByPercent = zoom[0];
        r->fitMode = zoom[1];
        if (zoom[0] == 1)
            r->zoomPercent = zoom[2];
    }
    return kOk;
}

std::uint32_t Document::SetPane(const std::int32_t pane[16])
{
    if (!pane)
        return kInvalidArgument;
    for (PcxDocumentData* r : {&record_, &committed_}) {
        // Copies twelve values in one block, so the twelve fields from viewKind on must stay
        // adjacent and in this order in the record.
        std::memcpy(&r->viewKind, pane, 12 * sizeof(std::int32_t));
        r->frameLinesInEffect = pane[12];
        r->frameLinesShown = pane[13];
        r->centreLineShown = pane[14];
        r->gridOrigin = pane[15];
    }
    return kOk;
}

std::uint32_t Document::SetMargins(const PcxRect& m)
{
    const PageSize page = PageExtent(record_);
    const std::int32_t w = page.width, h = page.height;
    for (std::int32_t v : {m.left, m.top, m.right, m.bottom})
        if (v < 0)
            return kRectOutOfRange;
    // The sum is 64-bit so that large margins cannot wrap. Something must remain between them: on
    // a 10000 wide page 5000 + 4999 passes and 5000 + 5000 is refused.
    if (static_cast<std::int64_t>(m.left) + m.right >= w || static_cast<std::int64_t>(m.top) + m.bottom >= h)
        return kRectOutOfRange;
    if (std::memcmp(&record_.paperMargins, &m, sizeof m) == 0)
        return kOk;
    // Recorded after the checks, so refused or unchanged margins leave no undo step, and before
    // the assignment, so the old margins are what it holds.
    StoreDocumentBefore();
    record_.paperMargins = m;
    RecomputePrintRect();
    CommitDocument();
    MarkChanged();
    return kOk;
}

std::uint32_t Document::SetBackground(const PcxDocBackground& bg, std::shared_ptr<const Picture> picture)
{
    if (bg.kind < 0 || bg.kind > 4 || bg.extraStopCount < 0 || bg.extraStopCount > kMaxGradientStops ||
        (bg.extraStopCount > 0 && (!bg.stopPositions || !bg.stopColors)))
        return kInvalidArgument;
    StoreDocumentBefore();
    // staged borrows the caller's stop arrays, so it must not go through FreeDocumentRecord.
    PcxDocumentData staged{};
    std::memset(&staged, 0, sizeof staged);
    staged.documentBackground = bg;
    // Copy through the field machinery so the record owns its buffers.
    const FieldDesc* desc = nullptr;
    for (const FieldDesc& f : DocumentFields())
        if (f.kind == FieldKind::Background)
            desc = &f;
    // A table of this one field limits the copy to the background and leaves the rest of the
    // record alone.
    const bool ok = CopyFields(Fields(desc, 1), &record_, &staged);
    // Kinds 3 and 4 keep a picture; for the others one passed in is ignored and the current one
    // let go.
    pictures_.background = bg.kind >= 3 ? std::move(picture) : nullptr;
    CommitDocument();
    MarkChanged();
    return ok ? kOk : kOutOfMemory;
}

void Document::ResetRecord()
{
    const std::int32_t side = record_.side;
    // The two buffers are lifted out by plain copy and the fields emptied, so InitDocumentRecord
    // can neither free nor wipe them; ownership returns below.
    PcxWideBuffer title = record_.title, fileName = record_.fileName;
    record_.title = {};
    record_.fileName = {};
    InitDocumentRecord(record_);
    record_.side = side;
    record_.title = title;
    record_.fileName = fileName;
}

// Side, title and file name survive through ResetRecord, and the paper id is carried over here.
// The undo history goes because its items name areas that no longer exist.
void Document::Clear()
{
    areas_.clear();
    carrierUid_ = 0;
    undo_.Clear();
    pictures_ = DocumentPictures{};
    const std::int32_t paperId = record_.paperId;
    ResetRecord();
    record_.paperId = paperId;
    fontNotices.clear();
    undecoratedFrames = 0;
    CommitDocument();
}

bool Document::IsEmpty() const
{
    if (record_.documentBackground.kind != 0 || pictures_.underlay)
        return false;
    // Areas of types 0 to 4 do not count as content, so a card holding nothing else is empty.
    for (const auto& a : areas_)
        if (a->Live().areaType >= 5)
            return false;
    return true;
}

// The caller owns the areas afterwards and the document is left with none; no undo item or event
// is made.
std::vector<std::unique_ptr<Area>> Document::TakeAreas()
{
    carrierUid_ = 0;
    return std::move(areas_);
}

// The undo history and the next frame id still belong to the old content until
// AfterContentReplaced runs.
void Document::ReplaceContent(std::vector<std::unique_ptr<Area>> areas)
{
    areas_ = std::move(areas);
    carrierUid_ = 0;
}

// New ids continue above the highest in use: frames 3 and 7 give 8 next, no frames give 1. The new
// content starts unedited, with no history reaching back to the old.
void Document::AfterContentReplaced()
{
    std::int32_t maxId = 0;
    for (auto& a : areas_) {
        maxId = std::max(maxId, a->Live().frameId);
        a->selected = false;
    }
    nextFrameId_ = maxId + 1;
    undo_.Clear();
    CommitDocument();
    editFlag_ = false;
    backedUp_ = false;
    lastChange_ = Clock::now();
}

}  // namespace qn::pcx
