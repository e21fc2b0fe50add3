#pragma once
// The shortcut keys of the file dialogs and the commands they give, filtered
// by the pane that has the focus: file commands act only in the list or the
// tree, while the name box keeps its own editing keys.
#include <cstdint>

namespace filer {

// The dialog's commands, from the tool bar, the menus and the keys.
enum FileCommand : int {
    kFirstFileCommand = 60160,
    kLastFileCommand = 60294,
    kCmdNone = 0,
    kCmdBeep = -1,  // the key is taken and answered with a beep
    kCmdViewerOfItem = 60162,
    kCmdDocInfoOfItem = 60165,
    kCmdRunAssociatedOfItem = 60166,
    kCmdKeepFolder = 60167,
    kCmdHistoryFolder1 = 60169,  // to 60188
    kCmdOpen = 60189,
    kCmdOpenReadOnly = 60190,
    kCmdNewFolder = 60191,
    kCmdCut = 60192,
    kCmdCopy = 60193,
    kCmdPaste = 60194,
    kCmdDelete = 60195,
    kCmdRename = 60196,
    kCmdSelectAll = 60197,
    kCmdStop = 60198,
    kCmdDocInfo = 60199,
    kCmdViewer = 60200,
    kCmdTree = 60201,
    kCmdListView = 60202,
    kCmdDetailsView = 60203,
    kCmdDocInfoView = 60204,
    kCmdViewerView = 60205,
    kCmdSearchPanel = 60206,
    kCmdStatusBar = 60207,
    kCmdRefresh = 60208,
    kCmdHome = 60209,
    kCmdHistoryFiles = 60210,
    kCmdDesktop = 60211,
    kCmdUp = 60212,
    kCmdRegisterLocation = 60213,
    kCmdRegisterSelection = 60214,
    kCmdClipFolder = 60224,
    kCmdFoldersByName = 60239,
    kCmdFindText = 60240,
    kCmdRunAssociated = 60242,
    kCmdMenuBar = 60277,
    kCmdFirstViewButton = 60278,  // the tool bar's view button, showing view 1
    kCmdLastViewButton = 60281,   // ... showing view 4
    kCmdOpenPlaces = 60282,
    kCmdCopyAllNames = 60288,
    kCmdCopySelectedNames = 60289,
    kCmdConnectDrive = 60290,
    kCmdDisconnectDrive = 60291,
    kCmdMoveHome = 60292,
};

enum class FocusPane { List, Tree, Places, Other };

// Option bits of the dialog that change the keys.
enum : std::uint32_t { kKeysSeveralNames = 0x1, kKeysSearch = 0x200, kKeysNoPaneViews = 0x400, kKeysNoUp = 0x800 };

struct KeyPress {
    unsigned key = 0;  // a virtual-key code
    bool ctrl = false, shift = false, alt = false;
};

int CommandForKey(const KeyPress& key, std::uint32_t options, bool hasPlacesBox, FocusPane focus);

// The tool bar's view button: a press shows the next view at once and
// applies it when the button has been left alone for a moment, so that
// quick presses step through the views and only the last one is listed.
// Without the views beside a pane, the button only steps between 1 and 2.
int NextViewButton(int shownCommand, bool noPaneViews);
// The timer a press of the button showing shownCommand starts (2005-2008).
int ViewButtonTimer(int shownCommand);
// The view the timer applies; 0 for another timer.
int ViewOfViewButtonTimer(int timer, bool noPaneViews);

}  // namespace filer
