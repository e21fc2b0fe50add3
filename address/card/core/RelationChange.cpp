#include "address/card/core/RelationChange.h"

#include "services/records/RecordItems.h"

bool IsDeceasedRelation(std::u16string_view relation) { return relation.starts_with(u"(故)"); }

bool ApplyRelationChange(std::int32_t rid, std::u16string_view oldRelation, std::u16string_view newRelation,
                         int origin)
{
    const bool was = IsDeceasedRelation(oldRelation), is = IsDeceasedRelation(newRelation);
    if (was == is || rid <= 0)
        return true;
    // Marks the user set while the person was alive ("済" of last year) go
    // too: a record coming back starts with nothing printed.
    const std::u16string_view mark = is ? u"×" : u"";
    bool written = true;
    for (int item : {kItemFrontPrinted, kItemBackPrinted})
        written = WriteRecordItem(rid, item, mark, origin) > 0 && written;
    return written;
}
