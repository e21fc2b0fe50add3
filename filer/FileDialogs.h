#pragma once
// One call per kind of file dialog, for the program's commands: each runs
// the program's own dialog and answers the path chosen, or nothing when the
// user cancelled.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filer/FileDialogOptions.h"

namespace filer {

struct FileChoice {
    std::wstring title;
    std::vector<FileTypeEntry> types;  // the type box; empty: every file
    int type = 0;                      // in: the type shown first; out: the type chosen
    std::wstring folder;               // where to start; empty: where the last choice was
    std::wstring name;                 // put into the name box
    std::vector<std::wstring> extensions;  // save: the first is added to a name without one
    std::string stateKey;              // what the dialog remembers, per kind of choice
    std::string sharedStateKey = "Program";  // the folder last chosen, shared by the program's dialogs
    bool readOnly = false;             // open, out: chosen with 参照用として開く
    // Save: asks about the chosen name in place of the dialog's own questions
    // (see FileDialogOptions::checkBeforeSave).
    std::function<int(const std::wstring& path, int target)> checkBeforeSave;
    std::wstring optionsButton;  // a button beside OK running onOptions (open: without the search rows)
    std::function<void(HWND dialog)> onOptions;
    std::wstring okText;
    // Save: the heading row (see FileDialogOptions); out: the heading typed.
    std::wstring heading;
    std::vector<int> headingTypes;
    // F1: the dialog's help topic (see FileDialogOptions::helpContext).
    DWORD helpContext = 0;
    std::function<void(HWND dialog, DWORD context)> onHelp;
};

// A path offered to the dialog: a full path starts it in that folder with
// the name shown; anything else only goes into the name box.
void OfferPath(FileChoice& choice, const std::wstring& path);

std::optional<std::wstring> ChooseFileToOpen(HWND owner, FileChoice& choice);
// A name that exists is asked about; a read-only file or a folder that
// cannot be written to is refused with a message.
std::optional<std::wstring> ChooseFileToSave(HWND owner, FileChoice& choice);
std::optional<std::wstring> ChooseFolder(HWND owner, FileChoice& choice);

}  // namespace filer
