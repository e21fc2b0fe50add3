#pragma once
// Dragging out of a panel: telling a drag from a click, and offering one file
// to other programs by OLE drag and drop.
#include <windows.h>

#include <string>

// Captures the mouse and follows it until it leaves the system's drag
// rectangle around where it went down (true: start a drag), a button goes
// down or up, Escape is pressed or the capture is lost (false).
bool TrackDragStart(HWND window);

// The file-drop block of one file (CF_HDROP): the 20-byte header, the path
// and two zero characters. The names are wide: a path with characters
// outside the ANSI code page (𠮷田家) reaches the drop target whole.
HGLOBAL MakeFileDropData(const std::wstring& path);

// Offers the file with copy as the only effect; the effect the target chose.
DWORD StartFileDrag(const std::wstring& path);
