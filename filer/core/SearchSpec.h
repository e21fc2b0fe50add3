#pragma once
// What the search panel asks of a listing: the parts in use (flag bits), the
// name pattern from the name box, the dates a file was last written between,
// a text its name must hold, and whether subfolders are walked too.
#include <cstdint>
#include <functional>
#include <string>

#include "misc/core/Calendar.h"

namespace filer {

enum SearchFlags : std::uint32_t {
    kSearchName = 0x1,
    kSearchTypes = 0x10,
    kSearchDates = 0x20,
    kSearchText = 0x40,
    kSearchBodyText = 0x80,
    kSearchSubfolders = 0x100,
};

struct SearchSpec {
    std::uint32_t flags = 0;
    std::u16string namePattern;  // * and ? as Windows reads them
    qn::misc::CalendarDate from;  // both days included
    qn::misc::CalendarDate to;
    std::u16string text;
    // A search asks for more than the plain folder listing.
    bool Narrows() const { return (flags & (kSearchName | kSearchDates | kSearchText | kSearchSubfolders)) != 0; }
};

// An entry of the walked folders is listed when its name and last-write day
// (local time) meet every condition in use. With the body searched too, an
// entry whose name lacks the text is listed when bodyHolds (asked only then;
// none for a folder) finds it inside the file.
bool SearchMatches(const SearchSpec& spec, std::u16string_view name, const qn::misc::CalendarDate& written,
                   const std::function<bool()>& bodyHolds = {});

}  // namespace filer
