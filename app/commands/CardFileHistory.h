#pragma once
// The card files' recent-file list: opening an entry of the File menu, the
// history dialog and the entries in the menu (remembering a card file that
// was opened or saved is a program service).
#include <windows.h>

#include <functional>
#include <string>

#include "services/content/RecentCardFiles.h"

class CFwWnd;
class CRecentFileList;

// Opens entry n (1-based) with open. A file that no longer exists is asked
// about (0x0F80115C) and removed from the list on yes. False when nothing
// was opened.
bool OpenCardFromHistory(CRecentFileList& list, int entry, const std::function<bool(const std::wstring&)>& open);
// The same for an entry's path.
bool OpenCardHistoryPath(CRecentFileList& list, const std::wstring& path,
                         const std::function<bool(const std::wstring&)>& open);
// 履歴詳細 of the card modes: the recent card files with check boxes; on
// open every checked one is opened in turn. The number opened.
int RunCardHistory(CRecentFileList& list, CFwWnd* owner, const std::function<bool(const std::wstring&)>& open);
// The card file menu's entries: removed, then, when the list has any, put
// after the last item in a column of their own, followed by a separator and
// "履歴詳細(&D)...".
void UpdateCardHistoryMenu(HMENU fileMenu, const CRecentFileList& list);
