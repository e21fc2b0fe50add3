#pragma once
// What an import or an export had to change or leave out, item by item, so
// that the caller can tell the user: nothing is cut or dropped silently.
#include <cstdint>
#include <vector>

namespace qn::adl {

enum class TransferNote : int {
    Cut = 1,            // cut at the item's length limit
    NotPostalCode = 2,  // a postal-code item whose text is no postal code: kept as written
    NotTaken = 3,       // a value the item cannot hold (no date, not one of its marks) was left out
    BadBytes = 4,       // the file holds bytes that are no character of its encoding
    ExtraFields = 5,    // a row has more fields than the first one; the extra ones are not read
    Unterminated = 6,   // the file ends inside a quoted field
    BestFit = 7,        // export: characters written as similar ones
    Lost = 8,           // export: characters the encoding cannot hold, written as "?"
};

struct TransferEntry {
    std::int32_t rid = 0;  // the record; 0 for the file as a whole or a sender
    int item = 0;          // the item; 0 for a whole row or the file
    TransferNote note = TransferNote::Cut;
    int row = 0;           // the file's row (1-based, the heading row counts), or the sender's number
};

using TransferReport = std::vector<TransferEntry>;

}  // namespace qn::adl
