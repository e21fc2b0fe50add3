/*
 * Tells the program about filter, count and command states, sending a value only when it differs
 * from the one last sent. Each value has an optional that is empty until first sent, so resetting
 * it makes the next flush send it again. The setters do this when a sink is replaced. A flush with
 * display off only sets heldBack_, which later forces the record count out even if unchanged.
 */
#include "addressbook/core/Notifier.h"

#include <string>

#include "addressbook/core/Book.h"
#include "addressbook/core/KanaIndex.h"

namespace qn::adl {

namespace {

std::u16string Decimal(int n)
{
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

// Sends value when it differs from what was sent; remembers it.
template <typename T, typename F>
void Update(std::optional<T>& sent, const T& now, bool force, F&& send)
{
    if (!force && sent && *sent == now) return;
    sent = now;
    send(now);
}

}  // namespace

void Notifier::setStatus(decltype(StatusSinks::status) fn)
{
    sinks_.status = std::move(fn);
    // Also forgets the index row, so the index sink is told again too.
    sent_ = {};
}

void Notifier::setIndex(decltype(StatusSinks::index) fn)
{
    sinks_.index = std::move(fn);
    sent_.indexRow.reset();
}

void Notifier::setCondition(decltype(StatusSinks::condition) fn)
{
    sinks_.condition = std::move(fn);
    // This also re-arms the two clip conditions, which are otherwise cleared just once.
    conditions_ = {};
}

std::u16string Notifier::CountText(Book& book)
{
    const int count = book.recordCount(-3);
    const int32_t rid = book.currentRid();
    const std::u16string position = rid == 0 ? u"新規" : Decimal(book.positionOf(rid));
    // The third of 120 records gives "3/120件", and the null line "新規/120件".
    return position + u"/" + Decimal(count) + u"件";
}

void Notifier::flush(Book& book, bool display)
{
    if (!display) {
        heldBack_ = true;
        return;
    }
    // A callback may call back into the engine; that call does not flush again.
    if (flushing_ || !book.hasBook()) return;
    flushing_ = true;
    // Resets the flag even when a callback throws; otherwise every later flush would return early.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{flushing_};
    const bool force = heldBack_;
    // Cleared before anything is sent, so a callback that turns display off or calls flushNow can
    // set it again for the next flush. The early return without a book leaves it set.
    heldBack_ = false;
    const FilterSet& f = book.view().filters;
    // A copy, so a callback that replaces a sink does not destroy the function that is running.
    const StatusSinks sinks = sinks_;
    if (sinks.status) {
        Update(sent_.group, f.groupOn(), false, [&](bool on) { sinks.status(1, on ? 1 : 0, {}); });
        Update(sent_.condition, f.conditionOn(), false, [&](bool on) { sinks.status(2, on ? 1 : 0, {}); });
        // Compares the row, not the on/off value: going from row 1 to row 2 sends 1 again with the
        // new name.
        Update(sent_.kana, f.kanaRow(), false,
               [&](int row) { sinks.status(3, row != 0 ? 1 : 0, KanaRowName(row)); });
        Update(sent_.count, CountText(book), force, [&](const std::u16string& text) { sinks.status(4, 0, text); });
    }
    if (sinks.index) Update(sent_.indexRow, f.kanaRow(), false, [&](int row) { sinks.index(row); });
    if (sinks.condition) {
        Update(conditions_.noChanges, !book.modified(), false,
               [&](bool on) { sinks.condition(kCondNoChanges, on); });
        Update(conditions_.filtered, f.active(true, true, true), false,
               [&](bool on) { sinks.condition(kCondFiltered, on); });
        Update(conditions_.listUsable, book.recordCount(-3) > 0, false,
               [&](bool on) { sinks.condition(kCondListUsable, on); });
        Update(conditions_.noNewRecord, book.recordCount(-2) >= book.recordLimit(), false,
               [&](bool on) { sinks.condition(kCondNoNewRecord, on); });
        // What undo undid can be redone until something else changes.
        Update(conditions_.undoing, book.canUndo() || !book.canRedo(), false,
               [&](bool on) { sinks.condition(kCondUndoing, on); });
        // The program sets these at first show; the engine only clears them.
        if (!conditions_.recordClipCleared && book.hasRecordClip()) {
            // Marked before the call and not undone when the clip empties, so the condition is
            // cleared once per sink.
            conditions_.recordClipCleared = true;
            sinks.condition(kCondNoRecordClip, false);
        }
        if (!conditions_.cellClipCleared && book.hasCellClip()) {
            conditions_.cellClipCleared = true;
            sinks.condition(kCondNoCellClip, false);
        }
    }
}

}  // namespace qn::adl
