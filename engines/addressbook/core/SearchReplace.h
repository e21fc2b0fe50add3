#pragma once
// Text search and replace over the displayed records, cell by cell in display
// order and column order, from the cursor's cell down or up.
#include <cstdint>
#include <string>
#include <vector>

#include "addressbook/core/Book.h"
#include "addressbook/core/RecordWalk.h"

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
    std::vector<int> searchedItems() const;
    // False when the cell cannot hold a match: most cells hold none, and a
    // look at the stored text (folded into scratch_ when the search folds)
    // passes them without a copy or the folded text's map.
    bool mayMatch(const Record& r, int item) const;
    // Matches of the search in one cell.
    size_t countIn(const Record& r, int item) const;
    // The cell's text with the matches replaced; false when none matched.
    bool replaced(const Record& r, int item, std::u16string& out, int& count) const;
    // Writes the replaced cells of one record; the number of replacements
    // (0 when skipped, -1 on failure).
    int replaceRecord(const Record& r, const std::vector<int>& items);

    Book& book_;
    mutable std::u16string scratch_;
    // Where the searched items stood in the record before, while a walk
    // over many records lasts.
    mutable ItemSlots slots_{{}};
};

}  // namespace qn::adl
