#pragma once
// Undo storage of one document: groups that nest into one step, cancel before
// or after the close, recording on and off, and the undo and redo lists. The
// document applies the items; this class only keeps them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "layout/core/Area.h"
#include "layout/core/PcxRecords.h"
#include "layout/core/Picture.h"

namespace qn::pcx {

// Kinds reported to the program through the restore call.
enum UndoItemKind : std::int32_t {
    kUndoAreaList = 1,
    kUndoFlag = 5,
    kUndoDocument = 6,
    kUndoArea = 10,
};

struct UndoItem {
    enum class Type { AreaChange, AreaInsert, AreaRemove, DocChange, Flag };
    Type type = Type::Flag;
    std::uint64_t uid = 0;   // the area
    int index = 0;           // where the area goes back in the list
    AreaState area;          // the state swapped in when the item is applied
    std::shared_ptr<PcxDocumentData> document;  // DocChange: the record swapped in
    std::shared_ptr<const Picture> paperPicture;  // DocChange: the paper background's picture with it
    std::int32_t flagValue = 0;

    std::int32_t ReportedKind() const;
};

struct UndoStep {
    std::vector<UndoItem> items;
    bool editFlagBefore = false;
};

class UndoStack {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    int Depth() const { return depth_; }

    // The outermost open remembers the edit flag for a cancel.
    void Open(bool editFlagNow);
    // Unbalanced closes are ignored.
    void Close();

    // Adds an item to the open step, or as a step of its own when no group is
    // open. Dropped while recording is off.
    void Record(UndoItem&& item, bool editFlagNow);

    // The items a cancel must roll back (taken out of the stack), and the
    // edit flag to go back to; nullopt when there is nothing to cancel.
    std::optional<UndoStep> TakeForCancel();

    // A bookkeeping delete of an area created in the open group: drops the
    // group's items of that area instead of recording the removal.
    bool ForgetAreaCreatedInOpenGroup(std::uint64_t uid);

    // Flag item after an undo or redo with no group open.
    bool AttachToLastMoved(UndoItem&& item);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    int UndoCount() const { return static_cast<int>(undo_.size()); }
    int RedoCount() const { return static_cast<int>(redo_.size()); }
    UndoStep TakeUndo();
    UndoStep TakeRedo();
    void PutRedo(UndoStep&& step);
    void PutUndo(UndoStep&& step);
    void Clear();
    // Bytes of the pictures the undo and redo lists and the open group keep,
    // each buffer counted once however many pictures share it.
    std::size_t PictureBytesHeld() const;
    // Bumped by Clear, so a step moved out during an undo is dropped when the
    // lists were cleared meanwhile.
    std::uint64_t Generation() const { return generation_; }

private:
    enum class Moved { None, UndoTop, RedoTop };
    std::vector<UndoStep> undo_;
    std::vector<UndoStep> redo_;
    std::optional<UndoStep> open_;
    int depth_ = 0;
    bool enabled_ = true;
    bool lastClosedCancellable_ = false;
    Moved lastMoved_ = Moved::None;
    std::uint64_t generation_ = 0;
};

}  // namespace qn::pcx
