#pragma once
// The list filter of a file dialog: "*.pco" or "*.csv;*.txt". * and ? as
// Windows reads them, letters of the Latin alphabet compared without case;
// "*.*" takes every name, with or without an extension.
#include <string>
#include <string_view>
#include <vector>

namespace filer {

std::vector<std::u16string> SplitPatterns(std::u16string_view patterns);
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);
// No pattern takes every name.
bool MatchesAnyPattern(std::u16string_view name, const std::vector<std::u16string>& patterns);

}  // namespace filer
