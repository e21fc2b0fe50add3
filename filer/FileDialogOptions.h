#pragma once
// How a file dialog is set up before it runs: its kind, option bits, types,
// names and folders, and where it keeps what it remembers.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "filer/core/TypedName.h"

namespace filer {

// Option bits of the dialog.
enum : DWORD {
    kOptSeveralNames = 0x1,
    kOptReportStartFolder = 0x2,  // a start folder that does not open is reported once the dialog shows
    kOptResizable = 0x8,
    kOptSearch = 0x200,  // the search panel and its keys; open dialogs only
    kOptRememberNothing = 0x40,
    kOptNoPaneViews = 0x400,  // no views beside the document information or the viewer
    kOptNoUp = 0x800,
    kOptRememberPaneViews = 0x1000,  // the view remembered may be one beside the document information or the viewer
    kOptSeveralItems = 0x20000,
    kOptFolderAccepted = 0x100000,
    kOptNameEdit = 0x400000,
    kOptOfferHomeFolderMove = 0x20000000,  // Homenestの変更 offered; an unusable home folder offers to move it
};

struct FileTypeEntry {
    std::wstring name;     // "おもてファイル"
    std::wstring pattern;  // "*.pco" or "*.pco;*.pcu"
    // The entry as the type box shows it: name (pattern).
    std::wstring Display() const { return name + L" (" + pattern + L")"; }
};

struct FileDialogOptions {
    DialogMode mode = DialogMode::Open;
    DWORD options = kOptResizable;
    std::vector<FileTypeEntry> types;
    std::wstring filterPattern;  // without a type box
    std::wstring initialName;
    // Save: the extensions a name may end in; the first is added to a name without one.
    std::vector<std::wstring> extensions;
    std::wstring startFolder;    // opened first
    std::wstring defaultFolder;  // when nothing is remembered
    std::wstring title;
    // Key under "Common\Filer" that keeps the dialog's state; empty: nothing kept.
    std::string stateKey;
    // Key under "Common\Filer" of the folder last chosen in any dialog of a
    // family: it wins over the folder the dialog kept for itself, so that each
    // dialog starts where the user last was. Empty: none shared.
    std::string sharedStateKey;
    int defaultType = 0;
    // The folder tree shows when nothing is remembered about it.
    bool treeShownAtStart = false;
    // Save: when set, it alone decides about a chosen name, given what the
    // name meets on the disk (SaveTargetCode), and asks its own questions;
    // it answers a SaveCheckAnswer (a retry checks the name again).
    std::function<int(const std::wstring& path, int target)> checkBeforeSave;
    // A button beside OK that runs onOptions with the dialog's window
    // (the settings of what is written); none when the text is empty.
    std::wstring optionsButton;
    std::function<void(HWND dialog)> onOptions;
    // The OK button's text; "OK" when empty.
    std::wstring okText;
    // Save: the heading row. The heading shows as text, or in a box to edit
    // while a type of headingTypes (indices into types) is chosen; the row
    // is left out when there is neither a heading nor such a type.
    std::wstring heading;
    std::vector<int> headingTypes;
    int headingLimit = -1;  // characters; -1 none
    // The help topic of the dialog, kept as its window's context-help id:
    // F1 hands it to onHelp. 0, or no onHelp: F1 does nothing.
    DWORD helpContext = 0;
    std::function<void(HWND dialog, DWORD context)> onHelp;
};

}  // namespace filer
