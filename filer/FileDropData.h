#pragma once
// Files handed between programs by drag and drop (CF_HDROP): the block
// offered for a drag out of the panes, and the paths read from a drop.
#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

namespace filer {

// A CF_HDROP block of the paths (wide); null when it cannot be made.
HGLOBAL MakeFileDropBlock(const std::vector<std::wstring>& paths);
// The absolute paths a data object offers as CF_HDROP; anything else in the
// block (a relative name, an empty entry) is left out.
std::vector<std::wstring> ReadDroppedFiles(IDataObject* data);
bool OffersFiles(IDataObject* data);

// True when a drag inside the pane has left the window that holds it.
bool DragLeftWindow(HWND pane, POINT screen);
// The paths offered to other programs as CF_HDROP until the button is let
// go. The files are never removed here, whatever the target answers: a
// target that moves them does so itself.
void DragFilesOut(const std::vector<std::wstring>& paths);

}  // namespace filer
