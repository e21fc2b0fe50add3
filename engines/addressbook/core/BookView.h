#pragma once
// The displayed list of a book: filters, sort and cursor moves. Every change
// of filters or sort builds the list anew and keeps the cursor on its record
// when it is still displayed (else on the first displayed record, or on the
// null line when nothing is).
#include <cstdint>
#include <functional>
#include <vector>

#include "addressbook/core/Book.h"
#include "addressbook/core/FilterSet.h"

namespace qn::adl {

class BookView {
public:
    explicit BookView(Book& book) : book_(book) {}

    // Condition filters; method 1 new, 2 narrow the displayed records, 3 add
    // matching records of the whole book. 0 or -1.
    int filterText(int method, const TextCondition& c);
    int filterMimai(int method, const MimaiCondition& c);
    int filterMark(int method, const MarkCondition& c);
    int filterDate(int method, const DateCondition& c);
    int filterExist(int method, const ExistCondition& c);
    int filterSelected();
    int clearConditions();
    // Keeps the kinds whose argument is 1.
    int clearFilters(bool keepGroup, bool keepCondition, bool keepIndex);
    // positions: 1-based group positions; any: OR, else AND.
    int filterGroups(const std::vector<int>& positions, bool any);
    int clearGroups();
    int filterKana(int row);
    int status(bool group, bool condition, bool index) const;

    // Sort: keys stored with the book; the header sort by one item.
    int sort(const std::vector<SortKey>& keys);
    int sortByHeader(int item);
    int clearHeaderMarker();
    int cancelSort();
    // Builds the displayed list from the filters and the stored sort.
    void rebuild();
    // After an undo put records back: they show where the filters let them
    // and in their sorted place; the other records stay shown or hidden.
    void placeRestored(const std::vector<int32_t>& restored);

    // Cursor moves over displayed records and shown columns; 0 or -1.
    int toTop();
    int toBottom();
    int toNext();
    int toPrev();
    int toFirstItem();
    int toLastItem();
    int toTopFirstItem();
    int toBottomLastItem();
    int toNextFirstItem();
    int toNullFirstItem();
    // dir 1 up, 2 down, 3 left, 4 right by `page` rows or columns.
    int scroll(int dir, int page);
    // The move after an entry, by option 6.
    int autoMove();
    // what 1 first record, 2 last record, 3 first column, 4 last column.
    int atEnd(int what) const;
    // Shown columns in column order.
    std::vector<int> shownItems() const;

private:
    int applyCondition(int method, const std::function<bool(const Record&)>& test);
    // Whether the filters let a record through.
    bool passes(const Record& r) const;
    // Sorts rids by the stored sort and shows them.
    void arrange(std::vector<int32_t> rids);
    int moveTo(int32_t rid, int item);
    int32_t lastDisplayed() const;

    Book& book_;
};

// Rows and columns one page of the list moves (the grid has no window here).
inline constexpr int kScrollRows = 20;
inline constexpr int kScrollColumns = 5;

}  // namespace qn::adl
