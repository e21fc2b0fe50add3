#pragma once
// A folder's entries as a list of names, sorted by name or by time.
#include <cstdint>
#include <string>
#include <vector>

namespace filer {

struct FolderEntry {
    std::u16string name;         // folders end in "\"
    std::uint64_t writeTime = 0; // FILETIME as one number
};

enum class FolderSort { None = 1, Name = 2, Time = 3 };

// Stable: entries that compare equal keep the order they came in. Names
// compare as file names (case and width folded, ties ordinal).
void SortFolderEntries(std::vector<FolderEntry>& entries, FolderSort sort, bool descending);

}  // namespace filer
