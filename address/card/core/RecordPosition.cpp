/*
 * Asks the engine for the number of a record in the list shown and derives from it which
 * navigation buttons can move.
 */
#include "address/card/core/RecordPosition.h"

#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {
constexpr int kListShown = -3;
}

RecordPosition ReadRecordPosition(std::int32_t rid)
{
    RecordPosition p;
    const int count = ADL_GetRecordCount(kListShown, kListShown, 0);
    p.anyRecord = count > 0;
    p.isNew = IsNullRecord(rid);
    p.number = ADL_ChgRid2Rdno(rid, kListShown, kListShown, -1);
    p.isFirst = !p.isNew && p.number == 1;
    // With a single record isFirst and isLast are both true, and NavigationFor then turns off all
    // four buttons. The blank record is neither, and keeps first and previous.
    p.isLast = !p.isNew && p.number == count;
    return p;
}

RecordNavigation NavigationFor(const RecordPosition& p)
{
    if (!p.anyRecord)
        return {};
    RecordNavigation n{true, true, true, true};
    // The blank record comes after the last: nothing further on.
    if (p.isNew || p.isLast)
        n.next = n.last = false;
    if (p.isFirst)
        n.first = n.previous = false;
    return n;
}
