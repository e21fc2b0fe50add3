#pragma once
// A save dialog's typed name when the user picks another format: the name
// takes the format's extension, so that what the box shows is what is saved.
#include <string>
#include <string_view>
#include <vector>

namespace filer {

// The extensions of a format's patterns ("*.jpg;*.jpeg" gives jpg, jpeg);
// patterns without one ("*.*") give none.
std::vector<std::u16string> PatternExtensions(std::u16string_view patterns);

// name with the chosen format's extension: an extension of the chosen format
// stays; one of another offered format is replaced; a name without one, or
// with one no format knows, gets the chosen format's first. Names that are
// empty, hold * or ?, end in a separator or are only an extension (".txt")
// stay as typed, as do all names when the format has no extension.
std::u16string NameForFormat(std::u16string_view name, const std::vector<std::u16string>& formatExtensions,
                             const std::vector<std::u16string>& offeredExtensions);

}  // namespace filer
