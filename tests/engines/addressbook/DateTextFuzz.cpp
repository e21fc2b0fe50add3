// Date texts come from typing and imported files: any text either reads as a
// real date, which renders and reads back the same, or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "addressbook/core/DateText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const qn::adl::Date today{2026, 12, 14};
    qn::adl::Date d;
    if (!qn::adl::ParseDateText(text, today, d)) return 0;
    if (!qn::adl::IsValidDate(d)) std::abort();
    qn::adl::Date again;
    if (!qn::adl::ParseDateText(qn::adl::FormatDate(d), today, again) || !(again == d)) std::abort();
    qn::adl::AgeOn(d, today);
    return 0;
}
