/*
 * Joins a new piece of reading to the one so far and hands both parts to SetPendingReading,
 * provided the book's option is on.
 */
#include "address/card/core/NameReading.h"

#include "address/assist/core/NameQuery.h"
#include "addressbook/Adl.h"
#include "services/records/RecordItems.h"

bool BookFillsReadings()
{
    CSprData value;
    return ADL_GetInfoStr(2, value) == 0 && value.Deref().ToInt32() != 0;
}

std::optional<std::u16string> PendNameReading(std::u16string_view soFar, const char16_t* reading)
{
    if (!BookFillsReadings())
        return std::nullopt;
    // A null reading drops soFar too, so SetPendingReading gets two empty parts.
    const std::u16string before = reading ? std::u16string(soFar) : std::u16string();
    const std::u16string rest = reading ? qn::assist::WithoutUnreadMarks(reading) : std::u16string();
    const std::u16string_view restView = rest;
    SetPendingReading(before, &restView);
    return before + rest;
}
