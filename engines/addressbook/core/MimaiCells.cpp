/*
 * Reads and changes the send/receive marks and comments that records hold per kind slot and year.
 * Every call first requires a book and a kind in use, and checks its other arguments before it
 * touches a record. Marks, single or in bulk, end in write, while comments go through setComment;
 * both note the old state for undo, store the cell and then report the record as touched. Failures
 * are left in the book's last error.
 */
#include "addressbook/core/MimaiCells.h"

#include "addressbook/core/Book.h"
#include "addressbook/core/TextCut.h"

namespace qn::adl {

// A record without a cell for this slot and year is no failure: out then carries the year with
// both marks 0, the same as for rid 0.
int MimaiCells::data(int32_t rid, int slot, int32_t year, MimaiData& out)
{
    if (!b_.requireBook()) return -1;
    if (!b_.kinds_.used(slot)) return b_.fail(kErrGeneral);
    const Record* r = rid == 0 ? nullptr : b_.records_.find(rid);
    if (rid != 0 && !r) return b_.fail(kErrGeneral);
    const MimaiCell* c = r ? r->cell(slot, year) : nullptr;
    out = {year, c ? c->send : 0, c ? c->receive : 0};
    return 0;
}

int MimaiCells::write(Record& r, int slot, const MimaiData& cell)
{
    // The undo note has to come before setCell, while the record still holds its old cells.
    b_.undo_.noteMimai(r);
    const MimaiCell* old = r.cell(slot, cell.year);
    // Working on a copy carries over the comment and any side given as kMimaiKeep, since setCell
    // gets the whole cell.
    MimaiCell c = old ? *old : MimaiCell{slot, cell.year, 0, 0, {}};
    if (cell.send != kMimaiKeep) c.send = cell.send;
    if (cell.receive != kMimaiKeep) c.receive = cell.receive;
    r.setCell(c);
    b_.touched(r);
    return r.rid;
}

int32_t MimaiCells::set(int32_t rid, int slot, const MimaiData& cell)
{
    if (!b_.requireBook()) return -1;
    if (!b_.kinds_.used(slot) || cell.year < 1) return b_.fail(kErrGeneral);
    for (int mark : {cell.send, cell.receive}) {
        if (mark < kMimaiKeep || mark > kMimaiMourning) return b_.fail(kErrGeneral);
        if (mark == kMimaiMourning && !b_.mimaiKind(slot).mourning) return b_.fail(kErrNotWritable);
    }
    // All checks come before recordForWrite, which makes a record for rid 0; a refused call must
    // not leave a new record behind.
    if (rid != 0 && !b_.records_.find(rid)) return b_.fail(kErrGeneral);
    Record* r = b_.recordForWrite(rid);
    return r ? write(*r, slot, cell) : -1;
}

int MimaiCells::comment(int32_t rid, int slot, int32_t year, std::u16string& out)
{
    if (!b_.requireBook()) return -1;
    if (!b_.kinds_.used(slot)) return b_.fail(kErrGeneral);
    const Record* r = rid == 0 ? nullptr : b_.records_.find(rid);
    if (rid != 0 && !r) return b_.fail(kErrGeneral);
    const MimaiCell* c = r ? r->cell(slot, year) : nullptr;
    out = c ? c->comment : std::u16string();
    return 0;
}

int32_t MimaiCells::setComment(int32_t rid, int slot, int32_t year, const std::u16string& text)
{
    if (!b_.requireBook()) return -1;
    // A cut reported by an earlier call is cleared, so that kErrValueCut afterwards speaks of this
    // text. Other errors stay.
    if (b_.lastError_ == kErrValueCut) b_.lastError_ = 0;
    if (!b_.kinds_.used(slot) || year < 1) return b_.fail(kErrGeneral);
    if (rid != 0 && !b_.records_.find(rid)) return b_.fail(kErrGeneral);
    Record* r = b_.recordForWrite(rid);
    if (!r) return -1;
    b_.undo_.noteMimai(*r);
    const MimaiCell* old = r->cell(slot, year);
    MimaiCell c = old ? *old : MimaiCell{slot, year, 0, 0, {}};
    std::u16string comment = text;
    const bool cut = CutAtCharacter(comment, kMaxCommentLength);
    c.comment = std::move(comment);
    r->setCell(c);
    b_.touched(*r);
    // A cut comment is still stored and the rid returned; only the last error tells the caller
    // that text was lost.
    if (cut) b_.lastError_ = kErrValueCut;
    return r->rid;
}

int MimaiCells::bulk(int item, int range, int from, int to, int value, int side, int32_t year)
{
    if (!b_.requireBook()) return -1;
    const int slot = item - 163;
    if (!b_.kinds_.used(slot) || (side != 1 && side != 2) ||
        value < 1 || value > 3 || year < 1 || (range < 2 || range > 4))
        return b_.fail(kErrGeneral);
    const int mark = value == 3 ? kMimaiNone : value == 2 ? kMimaiMourning : kMimaiDone;
    if (mark == kMimaiMourning && !b_.mimaiKind(slot).mourning) return b_.fail(kErrNotWritable);
    // Only the chosen side gets the mark. Item 164 with value 2 and side 1 becomes slot 1 with
    // send kMimaiMourning, and what was received stays as it was.
    const MimaiData cell{year, side == 1 ? mark : kMimaiKeep, side == 2 ? mark : kMimaiKeep};
    for (int32_t rid : b_.rangeRids(range, from, to)) write(*b_.records_.find(rid), slot, cell);
    return 0;
}

int MimaiCells::bulkComment(int slot, int range, int from, int to, const std::u16string& text, int32_t year)
{
    if (!b_.requireBook()) return -1;
    if (!b_.kinds_.used(slot) || year < 1 || range < 2 || range > 4)
        return b_.fail(kErrGeneral);
    // Stops at the first failure, and records already written keep the new comment. The same text
    // is cut alike for each record, so the last error after the loop holds for the whole range.
    for (int32_t rid : b_.rangeRids(range, from, to))
        if (setComment(rid, slot, year, text) < 0) return -1;
    return 0;
}

int MimaiCells::fromPrinted(int item, int32_t year, int value, int target)
{
    if (!b_.requireBook()) return -1;
    const int slot = item - 163;
    if (!b_.kinds_.used(slot) || target < 1 || target > 4 ||
        (value != 1 && value != 2) || year < 1)
        return b_.fail(kErrGeneral);
    if (value == 2 && !b_.mimaiKind(slot).mourning) return b_.fail(kErrNotWritable);
    for (int32_t rid : b_.records_.order()) {
        Record* r = b_.records_.find(rid);
        auto printed = [&](int id) {
            const Value* v = r->item(id);
            return v && v->text == u"済";
        };
        const bool front = printed(kItemFrontPrinted), back = printed(kItemBackPrinted);
        // A record with only its front printed matches targets 1 and 2, but not 3 or 4.
        const bool match = target == 1 ? (front || back) : target == 2 ? front : target == 3 ? back : (front && back);
        // value is stored as the send mark without the mapping that bulk does; the receive side is
        // kept.
        if (match) write(*r, slot, MimaiData{year, value, kMimaiKeep});
    }
    return 0;
}

}  // namespace qn::adl
