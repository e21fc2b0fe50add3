#pragma once
// Text search and replace over the displayed records, cell by cell in display
// order and column order, from the cursor's cell down or up.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "addressbook/core/Book.h"
#include "addressbook/core/ColumnTexts.h"

namespace qn::adl {

// Left for ADL_GetLastError when a replacement skipped records.
inline constexpr uint32_t kErrReplaceTooLong = 0x01011518;

struct SearchRequest {
    int item = 0;  // 0: every shown column of a text kind
    std::u16string text;
    std::u16string replacement;
    bool hasReplacement = false;
    int match = 1;  // 1 contains, 2 whole text, 3 starts, 4 ends
    unsigned fold = 0;
};

class SearchReplace {
public:
    explicit SearchReplace(Book& book) : book_(book) {}

    int start(const SearchRequest& request);
    int end();
    // Moves the cursor to the next matching cell: 1 found, 0 none.
    int findNext(bool down);
    // Replaces the matches in the cursor's cell: non-zero when replaced.
    int replaceHere();
    // Replaces every match from the cursor on (down or up) over the displayed
    // records, or over the selected ones among them; answers the replacements
    // made. Records a replacement would make too long are left alone and
    // counted in skipped().
    int replaceAll(bool down, bool selectedOnly);
    // Records the last replacement left alone.
    int skipped() const { return book_.view().search.skipped; }
    // The first record it left alone (0 when none).
    int32_t firstSkipped() const { return book_.view().search.firstSkipped; }

private:
    // An item searched, and where its texts are read.
    struct Searched {
        int item = 0;
        bool inCells = false;  // send/receive comments: in the record's cells
        ColumnTexts::Reader texts;
    };
    std::vector<Searched> searched() const;
    // False when the cell cannot hold a match: most cells hold none, and a
    // look at the column's copy of the text (folded into scratch_ when the
    // search folds) passes them without reading the record.
    bool mayMatch(const Searched& item, int32_t rid) const;
    // Matches of the search in one cell.
    size_t countIn(const Searched& item, int32_t rid) const;
    // The cell's text with the matches replaced; false when none matched.
    bool replaced(const Record& r, const Searched& item, std::u16string& out, int& count) const;
    // Writes the replaced cells of one record; the number of replacements
    // (0 when skipped, -1 on failure).
    int replaceRecord(const Record& r, std::span<const Searched> items);

    Book& book_;
    mutable std::u16string scratch_;
};

}  // namespace qn::adl
