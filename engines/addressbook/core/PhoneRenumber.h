#pragma once
// Exchange-code renumbering of telephone numbers by before/after patterns
// ("06-xxx-xxxx" -> "06-6xxx-xxxx": each x carries one digit over).
#include <string>
#include <utility>
#include <vector>

namespace qn::adl {

using PhoneRule = std::pair<std::u16string, std::u16string>;  // before, after

// Rewrites every number in the value that a rule matches, wherever it stands
// ("自宅 06-123-4567", "TEL:(06)123-4567"), keeping the text around it and the
// number's own notation (brackets, separators, digit width). A number matches
// when its digit groups match the pattern's hyphen groups one for one (or, written
// without separators, digit for digit); anything less certain is left alone.
// The first matching rule wins; false when nothing changed.
bool RenumberPhone(const std::vector<PhoneRule>& rules, const std::u16string& value, std::u16string& out);

}  // namespace qn::adl
