#include "filer/core/FileDialogKeys.h"

namespace filer {
namespace {

constexpr unsigned kBack = 0x08, kDelete = 0x2E, kF2 = 0x71, kF4 = 0x73, kF5 = 0x74;

int Unfiltered(const KeyPress& k, std::uint32_t options, bool hasPlacesBox)
{
    if (k.ctrl && !k.shift && !k.alt) {
        switch (k.key) {
        case 'A': return (options & kKeysSeveralNames) ? kCmdSelectAll : kCmdNone;
        case 'C': return kCmdCopy;
        case 'D': return kCmdDetailsView;
        case 'E': return (options & kKeysSearch) ? kCmdFindText : kCmdNone;
        case 'F': return (options & kKeysSearch) ? kCmdSearchPanel : kCmdNone;
        case 'H': return kCmdHome;
        case 'L': return kCmdListView;
        case 'Q': return kCmdStop;
        case 'T': return kCmdDesktop;
        case 'U': return kCmdClipFolder;
        case 'V': return kCmdPaste;
        case 'W': return kCmdNewFolder;
        case 'X': return kCmdCut;
        default: return kCmdNone;
        }
    }
    if (k.ctrl || k.shift || k.alt)
        return kCmdNone;
    switch (k.key) {
    case kBack: return (options & kKeysNoUp) ? kCmdNone : kCmdUp;
    case kDelete: return kCmdDelete;
    case kF2: return kCmdRename;
    case kF4: return hasPlacesBox ? kCmdOpenPlaces : kCmdNone;
    case kF5: return kCmdRefresh;
    default: return kCmdNone;
    }
}

}  // namespace

int CommandForKey(const KeyPress& key, std::uint32_t options, bool hasPlacesBox, FocusPane focus)
{
    const int command = Unfiltered(key, options, hasPlacesBox);
    switch (focus) {
    case FocusPane::List:
        return command;
    case FocusPane::Tree:
        return command == kCmdSelectAll ? kCmdBeep : command;
    case FocusPane::Places:
        return command >= kCmdNewFolder && command <= kCmdSelectAll ? kCmdNone : command;
    case FocusPane::Other:
    default:
        switch (command) {
        case kCmdStop:
        case kCmdListView:
        case kCmdDetailsView:
        case kCmdSearchPanel:
        case kCmdRefresh:
        case kCmdFindText:
            return command;
        default:
            return kCmdNone;
        }
    }
}

int NextViewButton(int shownCommand, bool noPaneViews)
{
    if (shownCommand >= kCmdLastViewButton || shownCommand < kCmdFirstViewButton ||
        (noPaneViews && shownCommand == kCmdFirstViewButton + 1))
        return kCmdFirstViewButton;
    return shownCommand + 1;
}

int ViewButtonTimer(int shownCommand) { return shownCommand - 58273; }

int ViewOfViewButtonTimer(int timer, bool noPaneViews)
{
    switch (timer) {
    case 2005: return 2;
    case 2006: return noPaneViews ? 1 : 3;
    case 2007: return 4;
    case 2008: return 1;
    default: return 0;
    }
}

}  // namespace filer
