/*
 * Decides from an address record's item texts and its New Year data whether a print run takes the
 * record. ShouldPrintRecord stops at the first test that rules the record out, so the New Year
 * data is read only when skipMourning is set.
 */
#include "print/PrintRecordFilter.h"

#include <string>

#include "addressbook/Adl.h"
#include "runtime/core/SprData.h"

namespace {

constexpr int kRelationItem = 17;
constexpr int kFrontPrintedItem = 10, kBackPrintedItem = 11;
constexpr int kNewYearKind = 1;
constexpr std::int32_t kMourning = 2;

std::u16string ItemText(int record, int item)
{
    CSprData value;
    // A failed read gives empty text, which matches none of the marks, so it does not exclude the
    // record.
    if (!ADL_GetRecordItem(record, 2, item, value, 1))
        return {};
    return value.ToText().Str();
}

}  // namespace

bool IsRecordDeceased(int record) { return ItemText(record, kRelationItem).starts_with(u"(故)"); }

bool IsRecordPrintExcluded(int side, int record, bool skipPrinted)
{
    const std::u16string mark = ItemText(record, side ? kBackPrintedItem : kFrontPrintedItem);
    return mark == u"×" || (skipPrinted && mark == u"済");
}

bool IsMourningMarked(int record, std::int32_t year)
{
    ADLT_MIMAI_DATA data{};
    return ADL_GetMimaiDataOne(record, kNewYearKind, year, &data) == 0 &&
           (data.send == kMourning || data.receive == kMourning);
}

bool ShouldPrintRecord(int record, int side, const PrintFilterOptions& options)
{
    if (IsRecordDeceased(record) || IsRecordPrintExcluded(side, record, options.skipPrinted))
        return false;
    return !(options.skipMourning && IsMourningMarked(record, options.receiveYear));
}
