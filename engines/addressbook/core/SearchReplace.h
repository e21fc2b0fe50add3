#pragma once
// Text search and replace over the displayed records, cell by cell in display
// order and column order, from the cursor's cell down or up.
#include <cstdint>
#include <string>
#include <vector>

#include "addressbook/core/Book.h"

namespace qn::adl {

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
    // records, or over every selected record; answers the replacements made.
    int replaceAll(bool down, bool selectedOnly);

private:
    std::vector<int> searchedItems() const;
    // Matches of the search in one cell.
    size_t countIn(const Record& r, int item) const;
    // Writes the replaced text; the number of replacements (-1 on failure).
    int replaceIn(int32_t rid, int item);

    Book& book_;
};

}  // namespace qn::adl
