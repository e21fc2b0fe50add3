#pragma once
// The clip folder: a folder of shortcuts inside the home folder where the
// user keeps places and files to come back to; and the history files, the
// shortcuts Windows keeps to the documents used last.
#include <windows.h>

#include <string>

namespace filer {

// With a final "\"; the clip folder is made when missing (empty when it
// cannot be).
std::wstring ClipFolderPath();
std::wstring HistoryFilesPath();
// A shortcut to target in the clip folder, named after it; a name already
// there gets " (2)", " (3)" ... S_OK or the failure.
HRESULT RegisterInClipFolder(const std::wstring& target);

}  // namespace filer
