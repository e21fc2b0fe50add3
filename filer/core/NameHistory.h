#pragma once
// The names a file dialog's name box remembers, newest first.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace filer {

constexpr std::size_t kNameHistoryLimit = 9;

// name goes first; an entry equal to it (a final separator aside) goes, and
// the list never holds more than the limit. An empty name changes nothing.
void PushNameHistory(std::vector<std::u16string>& history, std::u16string_view name);

}  // namespace filer
