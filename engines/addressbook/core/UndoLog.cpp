/*
 * Collects before-images while a bracket is open and keeps them as one undo step. Notes go into
 * open_ and are dropped when nothing is recording; the first note of an item, tab, order or view
 * wins, so the step holds the state from before the outermost start(). The end() that brings
 * depth_ back to 0 moves open_ to last_, from where take() hands it out.
 */
#include "addressbook/core/UndoLog.h"

#include <algorithm>
#include <utility>

namespace qn::adl {

bool UndoLog::end()
{
    if (depth_ == 0) return false;
    if (--depth_ == 0) {
        // A new change cannot be followed by the redo of an older one; a
        // step that only keeps the cursor leaves the redo as it was.
        if (open_.changesData()) redo_.reset();
        // An empty step is dropped, so last_ keeps the step before it.
        if (!open_.empty()) last_ = std::move(open_);
        open_ = UndoStep{};
    }
    return true;
}

void UndoLog::save(const Cursor& cursor)
{
    if (!recording()) return;
    open_.forced = true;
    noteCursor(cursor);
}

void UndoLog::noteCursor(const Cursor& cursor)
{
    if (recording() && !open_.cursor) open_.cursor = cursor;
}

RecordBefore* UndoLog::touch(const Record& r)
{
    if (!recording()) return nullptr;
    auto [it, inserted] = open_.records.try_emplace(r.rid);
    // Taken at the first touch, so a record must be noted before it is changed.
    if (inserted) it->second.updated = r.updated;
    RecordBefore& before = it->second;
    // A record made or deleted inside the step needs nothing more.
    if (before.created || before.whole) return nullptr;
    return &before;
}

void UndoLog::noteItemBefore(const Record& r, int item)
{
    RecordBefore* b = touch(r);
    if (!b) return;
    for (const auto& p : b->items)
        if (p.first == item) return;
    const Value* v = r.item(item);
    // nullopt says that the item was missing; noteDeleted puts an empty Value in its place.
    b->items.emplace_back(item, v ? std::optional<Value>(*v) : std::nullopt);
}

void UndoLog::noteTab(const Record& r)
{
    if (RecordBefore* b = touch(r); b && !b->tab) b->tab = r.tab;
}

void UndoLog::noteGroups(const Record& r)
{
    if (RecordBefore* b = touch(r); b && !b->groups) b->groups = r.groups;
}

void UndoLog::noteMimai(const Record& r)
{
    if (RecordBefore* b = touch(r); b && !b->mimai) b->mimai = r.mimai;
}

void UndoLog::noteCreated(const Record& r)
{
    if (!recording()) return;
    open_.records[r.rid].created = true;
}

void UndoLog::noteDeleted(const Record& r, const std::vector<int32_t>& order)
{
    if (!recording()) return;
    noteOrder(order);
    auto [it, inserted] = open_.records.try_emplace(r.rid);
    RecordBefore& b = it->second;
    if (b.created || b.whole) return;
    // Undo the step's earlier edits first so that the image is the old record.
    Record image = r;
    for (const auto& [item, value] : b.items) image.setItem(item, value ? *value : Value{});
    if (b.tab) image.tab = *b.tab;
    if (b.groups) image.groups = *b.groups;
    if (b.mimai) image.mimai = *b.mimai;
    // r.updated may have moved since the first touch; for a new entry r's own stamp is still the
    // old one.
    if (!inserted) image.updated = b.updated;
    image.selected = false;
    // The image replaces the single notes, and with whole set touch() returns null for this record
    // from here on.
    b = RecordBefore{};
    b.whole = std::make_unique<Record>(std::move(image));
}

void UndoLog::noteOrder(const std::vector<int32_t>& order)
{
    if (recording() && !open_.order) open_.order = order;
}

void UndoLog::noteItemName(int item, const std::u16string& name)
{
    if (!recording()) return;
    for (const auto& p : open_.itemNames)
        if (p.first == item) return;
    open_.itemNames.emplace_back(item, name);
}

void UndoLog::noteView(ViewBefore view)
{
    if (recording() && !open_.view) open_.view = std::move(view);
}

void UndoLog::cancel()
{
    // depth_ stays, so brackets still open go on recording into the fresh step and their end()
    // calls still pair.
    open_ = UndoStep{};
    last_.reset();
    redo_.reset();
}

std::optional<UndoStep> UndoLog::take()
{
    return std::exchange(last_, std::nullopt);
}

std::optional<UndoStep> UndoLog::takeRedo()
{
    return std::exchange(redo_, std::nullopt);
}

void UndoLog::reset()
{
    depth_ = 0;
    cancel();
}

}  // namespace qn::adl
