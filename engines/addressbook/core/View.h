#pragma once
// View state of the open book that is not stored with it: the displayed list,
// the filters, the header sort marker and the text search.
#include <cstdint>
#include <functional>
#include <string>

#include "addressbook/core/ColumnTexts.h"
#include "addressbook/core/DisplayList.h"
#include "addressbook/core/FilterSet.h"
#include "addressbook/core/Notifier.h"

namespace qn::adl {

struct AddressData;

struct SearchState {
    bool active = false;
    int item = 0;  // 0: every shown text column
    std::u16string needle;  // folded
    std::u16string replacement;
    bool hasReplacement = false;
    int match = 1;  // 1 contains, 2 whole text, 3 starts, 4 ends
    unsigned fold = 0;
    bool fresh = true;  // the next find may stop at the current cell
    int skipped = 0;    // records the last replacement left alone (too long)
    int32_t firstSkipped = 0;  // the first of them, so that it can be named
};

struct View {
    DisplayList list;
    FilterSet filters;
    int borderItem = 0;  // header sort marker
    bool borderDescending = false;
    SearchState search;
    // The texts of the columns that searches and the duplicate check read,
    // kept from one walk to the next.
    ColumnTexts columnTexts;
    Notifier notifier;  // outlives books: the program's sinks stay
    // The address walk's callback (answers 1 go on, 0 stop); outlives books too.
    std::function<int(AddressData&)> addressVisitor;

    // Back to a new book's view; the list's arranger and the sinks stay.
    void reset()
    {
        list.reset();
        filters = {};
        borderItem = 0;
        borderDescending = false;
        search = {};
        columnTexts.clear();
    }
};

}  // namespace qn::adl
