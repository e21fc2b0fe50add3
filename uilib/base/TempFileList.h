#pragma once
// Files the program made only to hand them on (a copy sent under another
// name): listed while the program runs, deleted when it ends.
#include <string>
#include <vector>

// Thread-safe; the same path is listed once.
void AddTempFileToList(const std::wstring& path);
std::vector<std::wstring> TempFileList();
// Deletes every listed file, and its folder when that is left empty; the
// list is emptied. Answers how many files were deleted.
int DeleteTempFiles();
