/*
 * Stores undo steps and hands them back to be applied. Items gather in the open group while the
 * depth is above zero and become one step when the outermost group closes; with no group open,
 * each item is a step by itself. For undo and redo the caller takes a step from one list and puts
 * one on the other. These calls also track whether the newest step may still be cancelled and
 * which list received a step last.
 */
#include "layout/core/UndoStack.h"

#include <unordered_set>

namespace qn::pcx {

std::int32_t UndoItem::ReportedKind() const
{
    switch (type) {
    case Type::AreaChange:
        return kUndoArea;
    case Type::AreaInsert:
    case Type::AreaRemove:
        return kUndoAreaList;
    case Type::DocChange:
        return kUndoDocument;
    case Type::Flag:
        return kUndoFlag;
    }
    return kUndoFlag;
}

void UndoStack::Open(bool editFlagNow)
{
    if (depth_++ == 0) {
        open_.emplace();
        open_->editFlagBefore = editFlagNow;
    }
}

void UndoStack::Close()
{
    if (depth_ == 0)
        return;
    if (--depth_ > 0)
        return;
    // open_ is emptied before the step is stored, so depth 0 and no open group go together.
    UndoStep step = std::move(*open_);
    open_.reset();
    if (step.items.empty()) {
        // An empty group leaves no step, and a cancel after it must not reach
        // an older one.
        lastClosedCancellable_ = false;
        return;
    }
    undo_.push_back(std::move(step));
    redo_.clear();
    lastClosedCancellable_ = true;
    lastMoved_ = Moved::None;
}

void UndoStack::Record(UndoItem&& item, bool editFlagNow)
{
    if (!enabled_)
        return;
    // Inside a group editFlagNow is not used; the flag taken by the outermost Open stands for all
    // its items.
    if (depth_ > 0) {
        open_->items.push_back(std::move(item));
        return;
    }
    UndoStep step;
    step.editFlagBefore = editFlagNow;
    step.items.push_back(std::move(item));
    undo_.push_back(std::move(step));
    redo_.clear();
    lastClosedCancellable_ = true;
    lastMoved_ = Moved::None;
}

std::optional<UndoStep> UndoStack::TakeForCancel()
{
    if (depth_ > 0) {
        UndoStep taken;
        // The group stays open and its depth unchanged, so a Close is still due; items recorded
        // after the cancel form the step.
        taken.editFlagBefore = open_->editFlagBefore;
        taken.items = std::move(open_->items);
        open_->items.clear();
        return taken;
    }
    if (!lastClosedCancellable_ || undo_.empty())
        return std::nullopt;
    lastClosedCancellable_ = false;
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    return step;
}

bool UndoStack::ForgetAreaCreatedInOpenGroup(std::uint64_t uid)
{
    if (depth_ == 0 || !open_)
        return false;
    auto& items = open_->items;
    bool created = false;
    for (const UndoItem& item : items)
        if (item.type == UndoItem::Type::AreaInsert && item.uid == uid)
            created = true;
    if (!created)
        return false;
    // Both kinds go together: a change left behind would name an area whose insert is gone.
    std::erase_if(items, [uid](const UndoItem& item) {
        return item.uid == uid && (item.type == UndoItem::Type::AreaInsert || item.type == UndoItem::Type::AreaChange);
    });
    return true;
}

bool UndoStack::AttachToLastMoved(UndoItem&& item)
{
    if (!enabled_)
        return false;
    // Recording a new step resets lastMoved_, so a late flag item is refused, not added to an
    // unrelated step.
    std::vector<UndoStep>* list = lastMoved_ == Moved::UndoTop ? &undo_ : lastMoved_ == Moved::RedoTop ? &redo_ : nullptr;
    if (!list || list->empty())
        return false;
    list->back().items.push_back(std::move(item));
    return true;
}

UndoStep UndoStack::TakeUndo()
{
    // Needs CanUndo() to hold, as back() on an empty list is undefined.
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    lastClosedCancellable_ = false;
    return step;
}

UndoStep UndoStack::TakeRedo()
{
    UndoStep step = std::move(redo_.back());
    redo_.pop_back();
    lastClosedCancellable_ = false;
    return step;
}

void UndoStack::PutRedo(UndoStep&& step)
{
    redo_.push_back(std::move(step));
    lastMoved_ = Moved::RedoTop;
}

void UndoStack::PutUndo(UndoStep&& step)
{
    undo_.push_back(std::move(step));
    lastMoved_ = Moved::UndoTop;
}

void UndoStack::Clear()
{
    undo_.clear();
    redo_.clear();
    // The group itself stays open, so its pending Close still finds open_ to match depth_.
    if (open_)
        open_->items.clear();
    lastClosedCancellable_ = false;
    lastMoved_ = Moved::None;
    ++generation_;
}

std::size_t UndoStack::PictureBytesHeld() const
{
    // Two items sharing one buffer of 5000 bytes add 5000, not 10000.
    std::unordered_set<const void*> seen;
    std::size_t total = 0;
    auto count = [&](const std::shared_ptr<const Picture>& picture) {
        if (picture && picture->bytes.Identity() && seen.insert(picture->bytes.Identity()).second)
            total += picture->bytes.size();
    };
    auto countStep = [&](const UndoStep& step) {
        for (const UndoItem& item : step.items) {
            const AreaState& a = item.area;
            for (const auto* picture : {&a.picture, &a.background.picture, &a.letterPaper.picture,
                                        &a.photoFrame.frame, &a.photoFrame.mask, &item.paperPicture})
                count(*picture);
        }
    };
    for (const auto* list : {&undo_, &redo_})
        for (const UndoStep& step : *list)
            countStep(step);
    if (open_)
        countStep(*open_);
    return total;
}

}  // namespace qn::pcx
