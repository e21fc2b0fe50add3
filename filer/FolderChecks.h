#pragma once
// What a folder on the disk allows, asked before the user's choice is used.
#include <string>

namespace filer {

bool IsFolder(const std::wstring& path);
// A file can be made there (tried with a temporary file, removed at once).
bool CanWriteInFolder(const std::wstring& folder);

}  // namespace filer
