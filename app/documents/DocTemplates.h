#pragma once
// The program's two document templates and the opening of a document file:
// 109 the list window (CWrenDoc, CChildFrame, the address list view) and
// 111 the card window (CWrenDoc, CSpltRowFrame, CDummyView).
#include <windows.h>

class CFwDocument;
class CFwWinApp;

constexpr UINT kListTemplateId = 109;
constexpr UINT kCardTemplateId = 111;

// Adds both templates to the application (index 0 and 1) and destroys
// their menus: the main frame shows its own. False when one cannot be made.
bool AddProgramDocTemplates(CFwWinApp& app);

// Opens a file as the last file of a drop; the result is > 0 on success.
// The main frame installs its opener while it exists; without one no file
// can be opened.
using DroppedFileOpener = int (*)(const char* path, bool lastOfDrop);
void SetDroppedFileOpener(DroppedFileOpener opener);

// A file named on the command line: opened like a dropped file; the list
// window's document when that worked, null otherwise (nothing new is made).
CFwDocument* OpenProgramDocumentFile(CFwWinApp& app, const char* path);
