#pragma once
// The send/receive cells of records: marks and comments by kind slot and
// year, one at a time or in bulk over a range of records. Works on the book
// it is made for, through the book's record writes (undo, update date, the
// changed flag).
#include <cstdint>
#include <string>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

class Book;
struct Record;

class MimaiCells {
public:
    explicit MimaiCells(Book& book) : b_(book) {}

    // The cell of a record (rid 0: the null record, always empty).
    int data(int32_t rid, int slot, int32_t year, MimaiData& out);
    // rid 0 makes a record. The record's rid, or -1.
    int32_t set(int32_t rid, int slot, const MimaiData& cell);
    int comment(int32_t rid, int slot, int32_t year, std::u16string& out);
    int32_t setComment(int32_t rid, int slot, int32_t year, const std::u16string& text);
    // A mark (value 1 ○, 2 喪, 3 none) on the send (1) or receive (2) side of
    // kind item `item` for the records of a range (as Book::rangeRids).
    int bulk(int item, int range, int from, int to, int value, int side, int32_t year);
    int bulkComment(int slot, int range, int from, int to, const std::u16string& text, int32_t year);
    // Marks as sent the records whose front or back side was printed (target
    // 1 either, 2 front, 3 back, 4 both).
    int fromPrinted(int item, int32_t year, int value, int target);

private:
    int write(Record& r, int slot, const MimaiData& cell);

    Book& b_;
};

}  // namespace qn::adl
