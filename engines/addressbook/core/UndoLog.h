#pragma once
// The one undo step of the address book: nested brackets gather the
// before-images of what they touch; the outermost end makes them the step.
// Undoing a step keeps its reverse as the redo step, and redoing keeps the
// reverse of that as the undo step again, so the two alternate.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "addressbook/core/FilterSet.h"
#include "addressbook/core/Record.h"
#include "addressbook/core/SortKey.h"

namespace qn::adl {

struct Cursor {
    int32_t rid = 0;  // 0: the null record
    int item = kItemName;
};

// What one record looked like before the step touched it.
struct RecordBefore {
    bool created = false;  // made inside the step: undo removes it
    std::unique_ptr<Record> whole;  // deleted inside the step: undo puts it back
    std::vector<std::pair<int, std::optional<Value>>> items;
    std::optional<int> tab;
    std::optional<std::vector<int>> groups;
    std::optional<std::vector<MimaiCell>> mimai;
    Date updated;
};

// The displayed list's filters and sort before the step changed them.
struct ViewBefore {
    std::vector<SortKey> sortKeys;
    int borderItem = 0;
    bool borderDescending = false;
    FilterSet filters;
};

struct UndoStep {
    std::unordered_map<int32_t, RecordBefore> records;
    std::optional<std::vector<int32_t>> order;  // order before a delete or insert
    std::vector<std::pair<int, std::u16string>> itemNames;
    std::optional<ViewBefore> view;
    std::optional<Cursor> cursor;
    bool forced = false;  // kept even without data changes (SaveUndoData)

    // Whether the step changes anything besides the cursor.
    bool changesData() const { return !records.empty() || !itemNames.empty() || view.has_value(); }
    bool empty() const { return !changesData() && !forced; }
};

class UndoLog {
public:
    void start() { ++depth_; }
    // False when no bracket is open.
    bool end();
    bool recording() const { return depth_ > 0; }
    int depth() const { return depth_; }

    // Marks the step to be kept and remembers the cursor.
    void save(const Cursor& cursor);
    void noteCursor(const Cursor& cursor);
    // Looks no further while no step is open: an import notes a million items.
    void noteItem(const Record& r, int item)
    {
        if (recording()) noteItemBefore(r, item);
    }
    void noteTab(const Record& r);
    void noteGroups(const Record& r);
    void noteMimai(const Record& r);
    void noteCreated(const Record& r);
    void noteDeleted(const Record& r, const std::vector<int32_t>& order);
    void noteOrder(const std::vector<int32_t>& order);
    void noteItemName(int item, const std::u16string& name);
    void noteView(ViewBefore view);

    // Drops the open step's data and the stored steps.
    void cancel();
    bool hasStep() const { return last_.has_value(); }
    bool hasRedo() const { return redo_.has_value(); }
    // Hands the stored undo or redo step over; put() and putRedo() store
    // one (the reverse of a step replayed, or one that could not be).
    std::optional<UndoStep> take();
    std::optional<UndoStep> takeRedo();
    void put(UndoStep step) { last_ = std::move(step); }
    void putRedo(UndoStep step) { redo_ = std::move(step); }
    // Forgets everything (book closed).
    void reset();

private:
    RecordBefore* touch(const Record& r);
    void noteItemBefore(const Record& r, int item);

    int depth_ = 0;
    UndoStep open_;
    std::optional<UndoStep> last_;
    std::optional<UndoStep> redo_;
};

}  // namespace qn::adl
