#pragma once
// The card files' list of the application's recent-file list: read again
// for use, and a card file that was opened or saved put at its top.
#include <string>

class CRecentFileList;

// The card list of the application's recent-file list, read again; null
// when the application has none.
CRecentFileList* CardRecentFiles();
// Puts the path at the top of the card list.
bool RememberCardFile(const std::wstring& path);
