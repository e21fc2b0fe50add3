// Filters of the displayed list: conditions, selection, groups, kana index.
#include <vector>

#include "addressbook/api/AdlViewSupport.h"
#include "addressbook/core/BookView.h"

using namespace qn::adl;
using namespace qn::adl::api;

namespace {

// Takes three neighbouring elements: firstKey 5 reads 5, 6 and 7, and firstKey 8 reads 8, 9 and
// 10.
Date DateAt(const CSprData& cond, int firstKey)
{
    return {IntAt(cond, firstKey), IntAt(cond, firstKey + 1), IntAt(cond, firstKey + 2)};
}

}  // namespace

extern "C" {

int ADL_API ADL_ExeUserAbstractString(const CSprData& cond, int useOptions, const CSprData& options)
{
    return Guard(-1, [&](Book& b) {
        // Element 2 is missing from the condition on purpose of layout: it goes to filterText as a
        // separate argument. The mimai, mark and date calls below split their lists the same way.
        TextCondition c{IntAt(cond, 1), TextAt(cond, 3), IntAt(cond, 4, 1), FoldOptions(useOptions, options)};
        return BookView(b).filterText(IntAt(cond, 2, 1), c);
    });
}

int ADL_API ADL_ExeUserAbstractMimai(const CSprData& cond)
{
    return Guard(-1, [&](Book& b) {
        MimaiCondition c{IntAt(cond, 1), IntAt(cond, 3, 1), IntAt(cond, 4, 1), IntAt(cond, 5)};
        return BookView(b).filterMimai(IntAt(cond, 2, 1), c);
    });
}

int ADL_API ADL_ExeUserAbstractMark(const CSprData& cond)
{
    return Guard(-1, [&](Book& b) {
        // Only the number 2 in element 4 turns the last field false; 1, 3 or any other number
        // gives true.
        MarkCondition c{IntAt(cond, 1), IntAt(cond, 3), IntAt(cond, 4, 1) != 2};
        return BookView(b).filterMark(IntAt(cond, 2, 1), c);
    });
}

int ADL_API ADL_ExeUserAbstractDate(const CSprData& cond)
{
    return Guard(-1, [&](Book& b) {
        // The two dates take up elements 5 to 7 and 8 to 10, so a new element can start at 11 at
        // the earliest.
        DateCondition c{IntAt(cond, 1), IntAt(cond, 3, 7), IntAt(cond, 4, 1), DateAt(cond, 5), DateAt(cond, 8)};
        return BookView(b).filterDate(IntAt(cond, 2, 1), c);
    });
}

// The first parameter is ignored. The method comes last here but first in filterExist, so the two
// orders must not be mixed up.
int ADL_API ADL_ExeExistAbstract(int, int item, int exists, int method)
{
    return Guard(-1, [&](Book& b) { return BookView(b).filterExist(method, ExistCondition{item, exists != 0}); });
}

int ADL_API ADL_ClsUserAbstract(void)
{
    return Guard(-1, [](Book& b) { return BookView(b).clearConditions(); });
}

int ADL_API ADL_ClsAbstract(int keepGroup, int keepCondition, int keepIndex)
{
    // A filter is kept for exactly 1. Any other number, 2 or -1 included, counts as not keeping
    // it, unlike the nonzero test used for exists above.
    return Guard(-1, [&](Book& b) { return BookView(b).clearFilters(keepGroup == 1, keepCondition == 1, keepIndex == 1); });
}

int ADL_API ADL_GetAbstractStatus(int group, int condition, int index)
{
    return Guard(0, [&](Book& b) { return BookView(b).status(group == 1, condition == 1, index == 1); });
}

int ADL_API ADL_ExeGroupAbstract(const CSprData& groups, int method)
{
    return Guard(-1, [&](Book& b) {
        std::vector<int> positions;
        // Keys are dropped, so the positions reach filterGroups in list order. An empty list still
        // makes the call, with no positions.
        ForEach(groups, [&](std::int32_t, const CSprData& v) { positions.push_back(v.Deref().ToInt32()); });
        return BookView(b).filterGroups(positions, method == 1);
    });
}

int ADL_API ADL_ClsGroupAbstract(void)
{
    return Guard(-1, [](Book& b) { return BookView(b).clearGroups(); });
}

int ADL_API ADL_ExeIndexAbstract(int n)
{
    return Guard(-1, [&](Book& b) { return BookView(b).filterKana(n); });
}

int ADL_API ADL_GetIndexAbstractStatus(void)
{
    // Reads the row straight from the stored filters; no BookView is needed since nothing is
    // filtered anew. Without an engine the answer is 0.
    return Guard(0, [](Book& b) { return b.view().filters.kanaRow(); });
}

int ADL_API ADL_ExeSelAbstract(void)
{
    return Guard(-1, [](Book& b) { return BookView(b).filterSelected(); });
}

}  // extern "C"
