#pragma once
// The home folder (Homenest) of the file dialogs: where it is now, where it
// is when the user never moved it, and moving it. Kept per user.
#include <string>

namespace filer {

enum class HomeLocation { Current, Default };

// The folder with a final "\".
std::wstring HomeFolderPath(HomeLocation location);
bool SetHomeFolder(const std::wstring& folder);
// Unknown drives, CD-ROMs, network shares and addresses cannot hold it.
bool CanHoldHomeFolder(const std::wstring& folder);
// The text with one final "\".
std::wstring WithFinalSeparator(std::wstring folder);

}  // namespace filer
