#pragma once
// Exchange-code renumbering of telephone numbers by before/after patterns
// ("06-xxx-xxxx" -> "06-6xxx-xxxx": each x carries one digit over).
#include <string>
#include <utility>
#include <vector>

namespace qn::adl {

using PhoneRule = std::pair<std::u16string, std::u16string>;  // before, after

// The first rule that matches rewrites the number into out; false when none does.
bool RenumberPhone(const std::vector<PhoneRule>& rules, const std::u16string& number, std::u16string& out);

}  // namespace qn::adl
