#pragma once
// A save dialog's typed name and its chosen format kept in step: picking a
// format gives the name the format's extension, and a name typed with another
// offered format's extension chooses that format, so that what the box shows
// is what is saved, in the format its name says.
#include <string>
#include <string_view>
#include <vector>

namespace filer {

// The extensions of a format's patterns ("*.jpg;*.jpeg" gives jpg, jpeg);
// patterns without one ("*.*") give none.
std::vector<std::u16string> PatternExtensions(std::u16string_view patterns);

// name with the chosen format's extension: an extension of the chosen format
// stays; one of another offered format is replaced; a name without one, or
// with one no format knows, gets the chosen format's first. Trailing blanks
// and periods go first (Windows drops them). Names that are empty, hold * or
// ?, end in a separator or are only an extension (".txt") stay as typed, as
// do all names when the format has no extension.
std::u16string NameForFormat(std::u16string_view name, const std::vector<std::u16string>& formatExtensions,
                             const std::vector<std::u16string>& offeredExtensions);

// The format a typed name is saved in: the chosen one unless the name's
// extension belongs to another offered format only (formats: each format's
// extensions, in the order offered), then that one.
int FormatOfName(std::u16string_view name, const std::vector<std::vector<std::u16string>>& formats, int chosen);

// Before a save: the format the name chooses (FormatOfName) and the name as
// that format saves it (NameForFormat). A chosen index outside formats
// leaves both as they are.
struct FormatMatch {
    std::u16string name;
    int format = -1;
};
FormatMatch MatchNameToFormats(std::u16string_view name, const std::vector<std::vector<std::u16string>>& formats,
                               int chosen);

}  // namespace filer
