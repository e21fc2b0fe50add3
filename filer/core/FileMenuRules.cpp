/*
 * Decides from a command number and a MenuContext how a menu item stands when its menu opens;
 * nothing is kept between calls. RuleForMenuItem tests first whether the item belongs in this
 * dialog at all, and only then, through GreyWhen, whether it can act now and carries a check mark.
 * RegisterSelectionText supplies the one wording here that changes with the selection.
 */
#include "filer/core/FileMenuRules.h"

#include "filer/core/FileDialogKeys.h"
#include "filer/core/ListMenuItems.h"

namespace filer {
namespace {

// Greying and checking are independent: view mode 2 with kAvailNoDetailsView set gives a greyed
// item that still carries its mark.
MenuItemRule GreyWhen(bool grey, bool checked = false)
{
    return {grey ? MenuItemShown::Greyed : MenuItemShown::Enabled, checked};
}

}  // namespace

MenuItemRule RuleForMenuItem(int command, const MenuContext& c)
{
    // The bits are negative, so an availability word of 0 greys nothing.
    const auto off = [&](std::uint32_t bit) { return (c.availability & bit) != 0; };
    switch (command) {
    case kCmdOpen:
    case kCmdOpenReadOnly:
        // Only a file picked in the list can be opened from the menu.
        if (!c.openDialog)
            return {MenuItemShown::Removed};
        // Both tests are needed: fileSelected describes the list's selection even while the focus
        // is in another pane.
        return GreyWhen(!c.listFocused || !c.fileSelected);
    case kCmdNewFolder:
        // An open dialog makes no folders (its tool bar has no button for it either).
        return GreyWhen(off(kAvailNoNewFolder) || c.openDialog);
    case kCmdCut:
        return GreyWhen(off(kAvailNoCut));
    case kCmdCopy:
        return GreyWhen(off(kAvailNoCopy));
    case kCmdPaste:
        return GreyWhen(off(kAvailNoPaste));
    case kCmdDelete:
        return GreyWhen(off(kAvailNoDelete));
    case kCmdRename:
        return GreyWhen(off(kAvailNoRename));
    case kCmdSelectAll:
        if (!(c.options & kKeysSeveralNames))
            return {MenuItemShown::Removed};
        return GreyWhen(!c.listFocused);
    case kCmdStop:
        return GreyWhen(off(kAvailNoStop));
    case kCmdDocInfo:
    case kCmdDocInfoOfItem:
        // They show the file the list's focus is on; a save dialog offers neither.
        if (command == kCmdDocInfo && c.saveDialog)
            return {MenuItemShown::Removed};
        return GreyWhen(off(kAvailNoDocInfo) || !c.listFocused || !c.fileSelected);
    case kCmdViewer:
    case kCmdViewerOfItem:
        // Only kCmdViewer is dropped in a save dialog; kCmdViewerOfItem goes on to the greying
        // test.
        if (command == kCmdViewer && c.saveDialog)
            return {MenuItemShown::Removed};
        return GreyWhen(off(kAvailNoViewer) || !c.listFocused || !c.fileSelected);
    case kCmdMoveHome:
        if (c.saveDialog || !(c.options & kMenuOfferHomeFolderMove))
            return {MenuItemShown::Removed};
        // The defaults of MenuItemRule: enabled and unchecked.
        return {};
    case kCmdTree:
        return GreyWhen(off(kAvailNoTree), c.treeShown);
    case kCmdStatusBar:
        // Passing false means that no availability bit can grey this item; only its mark changes.
        return GreyWhen(false, c.statusBarShown);
    case kCmdListView:
        return GreyWhen(off(kAvailNoListView), c.viewMode == 1);
    case kCmdDetailsView:
        return GreyWhen(off(kAvailNoDetailsView), c.viewMode == 2);
    case kCmdDocInfoView:
    case kCmdViewerView:
        // Without the panes beside the list there are only the two lists.
        if (c.options & kKeysNoPaneViews)
            return {MenuItemShown::Removed};
        return command == kCmdDocInfoView ? GreyWhen(off(kAvailNoDocInfo), c.viewMode == 3)
                                          : GreyWhen(off(kAvailNoViewer), c.viewMode == 4);
    case kCmdRegisterLocation:
        return GreyWhen(off(kAvailNoRegisterLocation));
    case kCmdRegisterSelection:
        // In the tree the folder there is what is registered.
        return GreyWhen(off(c.treeFocused ? kAvailNoRegisterLocation : kAvailNoRegisterSelection));
    case kCmdFoldersByName:
        return GreyWhen(off(kAvailNoFolderOrder), c.foldersByName);
    case kCmdCopyAllNames:
        return GreyWhen(off(kAvailListEmpty));
    case kCmdCopySelectedNames:
        return GreyWhen(off(kAvailNothingSelected));
    case kCmdUp:
        if (c.options & kKeysNoUp)
            return {MenuItemShown::Removed};
        return GreyWhen(off(kAvailNoUp));
    default:
        // The sort items are numbered from 60225 by column, so 60227 is column 2 and is checked
        // when sortColumn is 2. The range ends at 60233; kCmdReverseSort, 60234, falls through to
        // the plain enabled rule.
        if (command >= kCmdFirstSortColumn && command < kCmdFirstSortColumn + kMaxSortItems)
            return {MenuItemShown::Enabled, command - kCmdFirstSortColumn == c.sortColumn};
        return {};
    }
}

std::u16string RegisterSelectionText(const std::u16string& selectedName)
{
    if (selectedName.empty())
        return u"選択されたオブジェクトを登録(&S)";
    // Doubling each "&" of the name leaves S as the access key: "A&B" becomes "A&&Bを登録(&S)".
    return MenuSafeText(selectedName) + u"を登録(&S)";
}

}  // namespace filer
