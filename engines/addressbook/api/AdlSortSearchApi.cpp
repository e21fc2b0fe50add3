// Sort of the displayed list, and text search and replace.
#include <vector>

#include "addressbook/api/AdlViewSupport.h"
#include "addressbook/core/BookView.h"
#include "addressbook/core/SearchReplace.h"

using namespace qn::adl;
using namespace qn::adl::api;

extern "C" {

int ADL_API ADL_ExeSortDialog(const CSprData& keys)
{
    return Guard(-1, [&](Book& b) {
        std::vector<SortKey> rows;
        for (int k = 1; k <= 3; ++k) {
            const CSprData* row = Element(keys, k);
            if (!row) continue;
            rows.push_back(SortKey{IntAt(*row, 1), IntAt(*row, 2, 1), IntAt(*row, 3, 2)});
        }
        return BookView(b).sort(rows);
    });
}

int ADL_API ADL_ExeSortBorder(int, int item)
{
    return Guard(-1, [&](Book& b) { return BookView(b).sortByHeader(item); });
}

int ADL_API ADL_ClsSortBorder(void)
{
    return Guard(-1, [](Book& b) { return BookView(b).clearHeaderMarker(); });
}

int ADL_API ADL_CancelSort(void)
{
    return Guard(-1, [](Book& b) { return BookView(b).cancelSort(); });
}

int ADL_API ADL_StartSearch(const CSprData& cond, int useOptions, const CSprData& options)
{
    return Guard(-1, [&](Book& b) {
        SearchRequest r;
        r.item = IntAt(cond, 1);
        r.text = TextAt(cond, 2);
        r.hasReplacement = !EmptyAt(cond, 3);
        r.replacement = TextAt(cond, 3);
        r.match = IntAt(cond, 4, 1);
        r.fold = FoldOptions(useOptions, options);
        return SearchReplace(b).start(r);
    });
}

int ADL_API ADL_EndSearch(void)
{
    return Guard(-1, [](Book& b) { return SearchReplace(b).end(); });
}

int ADL_API ADL_ExeSearch(int mode, int dir)
{
    return Guard(-1, [&](Book& b) {
        if ((mode < 1 || mode > 3) || (dir != 1 && dir != 2)) return b.fail(kErrGeneral);
        SearchReplace s(b);
        if (mode == 1) return s.findNext(dir == 1);
        return s.replaceAll(dir == 1, mode == 3);
    });
}

int ADL_API ADL_ExeReplace(void)
{
    return Guard(0, [](Book& b) { return SearchReplace(b).replaceHere(); });
}

int ADL_API ADL_GetReplaceSkipCount(void)
{
    return Guard(0, [](Book& b) { return SearchReplace(b).skipped(); });
}

int ADL_API ADL_GetReplaceSkipRecord(void)
{
    return Guard(0, [](Book& b) { return static_cast<int>(SearchReplace(b).firstSkipped()); });
}

}  // extern "C"
