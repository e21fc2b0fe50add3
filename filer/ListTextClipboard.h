#pragma once
// Copying the file list's rows to the clipboard as text: every visible
// column of the details view in the order shown, otherwise the name alone;
// the up entry is no row.
#include <windows.h>

namespace filer {

class CFilerEnumWnd;

// False when there was nothing to copy or the clipboard was busy (the
// text is then dropped).
bool CopyListRows(HWND owner, HWND list, const CFilerEnumWnd& listing, bool selectedOnly, bool details);

}  // namespace filer
