#pragma once
// A folder's entries as names, for the lists that show what a folder holds
// without the listing window.
#include <string>
#include <vector>

#include "filer/core/FolderEntries.h"

namespace filer {

enum class FolderWhat { Files = 1, Folders = 2, All = 3 };

// The names in folder matching pattern (empty: "*.*"), folders ending in
// "\". Files alone leave out system and temporary files, and hidden ones
// unless includeHidden; everything means every entry. Sorted as
// SortFolderEntries; a folder that cannot be read gives nothing.
std::vector<std::wstring> ListFolderFiles(const std::wstring& folder, const std::wstring& pattern, FolderWhat what,
                                          FolderSort sort, bool descending, bool includeHidden);

}  // namespace filer
