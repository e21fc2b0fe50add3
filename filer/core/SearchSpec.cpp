#include "filer/core/SearchSpec.h"

#include <tuple>

#include "filer/core/NamePattern.h"
#include "filer/core/SearchText.h"

namespace filer {

namespace {

auto Key(const qn::misc::CalendarDate& date) { return std::tie(date.year, date.month, date.day); }

}  // namespace

bool SearchMatches(const SearchSpec& spec, std::u16string_view name, const qn::misc::CalendarDate& written,
                   const std::function<bool()>& bodyHolds)
{
    if ((spec.flags & kSearchName) && !spec.namePattern.empty() && !MatchesPattern(name, spec.namePattern))
        return false;
    if (spec.flags & kSearchDates) {
        if (!(Key(spec.from) <= Key(written) && Key(written) <= Key(spec.to)))
            return false;
    }
    // The body is read last, only for entries every other condition lets through.
    if ((spec.flags & kSearchText) && !NameContains(name, spec.text)) {
        const bool body = (spec.flags & kSearchBodyText) && bodyHolds && bodyHolds();
        if (!body)
            return false;
    }
    return true;
}

}  // namespace filer
