#pragma once
// A card document: its live record, its areas in z-order, selection, undo
// storage, flags, long values and modes. File reading and writing is in
// CardFile; the process-wide parts are in Engine.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layout/core/Area.h"
#include "layout/core/DocumentView.h"
#include "layout/core/FileBytes.h"
#include "layout/core/PcxRecords.h"
#include "layout/core/UndoStack.h"

namespace qn::pcx {

// What the document tells its view (and the view's container) while undo,
// redo and selection changes run. The answers follow the view events: 0 means
// "not handled, do your default".
class DocumentEvents {
public:
    virtual ~DocumentEvents() = default;
    virtual int UndoEvent(bool restore) = 0;  // false: start, true: restore one item
    virtual void SelectionChanged() = 0;
};

// The underlay (下絵) and the paper background picture, kept with the card.
struct DocumentPictures {
    std::shared_ptr<const Picture> underlay;  // null: the paper's own underlay
    bool underlayVisible = true;
    std::shared_ptr<const Picture> background;
};

class Document;

// Default rectangle of a frame whose record asks to be placed (left = -1), for
// frames whose size follows their content; false leaves the engine's generic one.
class FramePlacement {
public:
    virtual ~FramePlacement() = default;
    virtual bool DefaultRect(const Document& document, const Area& area, PcxRect& out) const = 0;
};

// How the next print goes out: output method 0 GDI, 1 PostScript code, 2 a
// form suited to PDF; gradations 0 as vectors, 1 as pictures.
struct PrintOptions {
    std::int32_t outputMethod = 0;
    std::int32_t gradation = 0;
};

struct DocumentModes {
    int autoRedrawOff = 0;     // nesting count of "redraw off"
    bool allLayout = false;
    int forceUpdate = 0;
    bool fitIllustFrame = false;
    std::int32_t frameResizeType = 2;
    std::int32_t zoomMode = 0;
    bool characterFormatMode = false;
    std::int32_t insertX = -1, insertY = -1;
};

class Document {
public:
    using Clock = std::chrono::steady_clock;

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    PcxDocumentData& Record() { return record_; }
    const PcxDocumentData& Record() const { return record_; }

    std::uint32_t lastError = 0;
    DocumentEvents* events = nullptr;
    DocumentView* view = nullptr;
    PrintOptions printOptions;
    // The program's answer to the inquiry being raised, if it gave one.
    std::optional<std::int32_t> inquiryAnswer;
    // Rectangles the view gave frames by frame id (a drag, a keyboard move,
    // a duplicate, a return to the picture's proportions) until the frame is
    // laid out with them.
    std::map<std::int32_t, PcxRect> viewRects;
    DocumentModes modes;

    // Areas, index = z-order (0 bottom).
    int AreaCount() const { return static_cast<int>(areas_.size()); }
    Area* AreaAt(int index);
    const Area* AreaAt(int index) const { return const_cast<Document*>(this)->AreaAt(index); }
    int IndexOfUid(std::uint64_t uid) const;
    int IndexOfFrameId(std::int32_t frameId) const;
    int IndexOfTypeNumber(std::int32_t areaType, std::int32_t areaNumber) const;
    int IndexOfRecord(const PcxAreaRecord* record) const;

    // Each returns 0 or a message code; a failure changes nothing.
    std::uint32_t CreateArea(std::int32_t areaType, std::int32_t areaNumber, int& newCount);
    // userEdit: recorded for undo; otherwise a bookkeeping delete that undoes
    // nothing when the area was created in the open group.
    std::uint32_t DeleteArea(int index, bool userEdit);
    std::uint32_t Backup(int index);  // -1: the document record and every area
    // Moves the area at from to index to in the z-order, recorded for undo;
    // the area keeps its record's address.
    std::uint32_t MoveArea(int from, int to);
    // Puts the area under the card's background (or back over it), one undo
    // step; nothing changes when it is there already.
    std::uint32_t SetBehindBackground(int index, bool behind);
    std::uint32_t Layout(int index, const FramePlacement* placement = nullptr);

    // Whether areas of a type are shown when their record leaves it to the
    // engine (visibility 0), and whether the area at index is shown.
    bool IsTypeVisible(std::int32_t areaType) const;
    bool IsShown(int index) const;

    // Selection; the last area selected carries it.
    bool IsSelected(int index) const;
    std::uint32_t Select(int index, bool on);
    void ReleaseSelection();
    // Selects exactly these areas, raising one selection change at the end.
    void SelectOnly(const std::vector<int>& indices);
    std::int32_t CurrentSelectFrameId() const;
    bool SelectEventsEnabled() const { return selectEventsSuspended_ == 0; }

    // Undo.
    void GroupUndo(bool open);
    void CancelUndo();
    bool UndoEnabled() const { return undo_.Enabled(); }
    void SetUndoEnabled(bool on) { undo_.SetEnabled(on); }
    std::uint32_t StoreAreaBefore(const PcxAreaRecord* record);
    void StoreDocumentBefore();
    void StoreFlag(std::int32_t value);
    void ClearUndo() { undo_.Clear(); }
    std::uint32_t Undo();
    std::uint32_t Redo();
    std::uint32_t OnUndoStart();
    std::uint32_t UndoRestore(std::int32_t values[2]);
    int UndoCount() const { return undo_.UndoCount(); }
    int RedoCount() const { return undo_.RedoCount(); }
    std::size_t UndoPictureBytes() const { return undo_.PictureBytesHeld(); }

    // Modified and backed-up state.
    bool EditFlag() const { return editFlag_; }
    void SetEditFlag(bool on);
    bool Backuped() const { return backedUp_; }
    void SetBackuped(bool on) { backedUp_ = on; }
    // Seconds since the last change.
    std::int64_t SecondsSinceChange() const;

    std::int32_t LongValue(std::int32_t n) const;
    void SetLongValue(std::int32_t n, std::int32_t value) { longValues_[n] = value; }
    std::int32_t StateFlags() const { return stateFlags_; }
    void SetStateFlag(std::int32_t bits) { stateFlags_ |= bits; }
    void ClearStateFlag(std::int32_t bits) { stateFlags_ &= ~bits; }

    // View settings: stored, never recorded for undo, never mark the card modified.
    std::uint32_t SetZoom(const std::int32_t zoom[3]);
    std::uint32_t SetPane(const std::int32_t pane[16]);
    std::uint32_t SetMargins(const PcxRect& margins);
    std::uint32_t SetBackground(const PcxDocBackground& background, std::shared_ptr<const Picture> picture);

    DocumentPictures& Pictures() { return pictures_; }
    const DocumentPictures& Pictures() const { return pictures_; }

    // Empties the document in place (areas, background, underlay, undo),
    // keeping side, paper, binding and long values.
    void Clear();
    // The engine's defaults, keeping side and file binding.
    void ResetRecord();
    bool IsEmpty() const;

    // Replaces all content (used by loads); takes the areas as given.
    void ReplaceContent(std::vector<std::unique_ptr<Area>> areas);
    std::vector<std::unique_ptr<Area>> TakeAreas();
    void AppendArea(std::unique_ptr<Area> area) { areas_.push_back(std::move(area)); }
    std::uint64_t NewUid() { return nextUid_++; }
    std::int32_t NewFrameId() { return nextFrameId_++; }
    void AfterContentReplaced();

    // File binding and load notices.
    std::u16string boundPath;
    bool boundReadOnly = false;
    std::u16string loadedClass;
    std::vector<std::pair<std::u16string, std::u16string>> fontNotices;
    std::int32_t undecoratedFrames = 0;
    std::u16string backupPath;
    std::int32_t saveCount = 0;

    void MarkChanged();
    void RecomputePrintRect();

private:
    void ApplyUndoItem(UndoItem& item, bool forward);
    void RaiseSelectionChanged();
    void RollBack(UndoStep& step);
    std::uint32_t MoveStep(bool undo);
    void CommitDocument();

    PcxDocumentData record_;
    PcxDocumentData committed_;
    std::vector<std::unique_ptr<Area>> areas_;
    std::uint64_t carrierUid_ = 0;
    std::uint64_t nextUid_ = 1;
    std::int32_t nextFrameId_ = 1;
    int selectEventsSuspended_ = 0;
    UndoStack undo_;
    UndoItem* currentItem_ = nullptr;
    bool currentItemApplied_ = false;
    bool currentForward_ = false;
    bool editFlag_ = false;
    bool backedUp_ = false;
    Clock::time_point lastChange_ = Clock::now();
    std::map<std::int32_t, std::int32_t> longValues_;
    std::int32_t stateFlags_ = 0;
    DocumentPictures pictures_;
};

// The record of a new document with the engine's defaults.
void InitDocumentRecord(PcxDocumentData& record);


}  // namespace qn::pcx
