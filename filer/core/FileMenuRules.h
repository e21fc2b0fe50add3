#pragma once
// Whether an item of a file dialog's menus is shown, greyed or checked when
// the menu opens, from the listing's availability word and where the focus is.
#include <cstdint>
#include <string>
#include <vector>

namespace filer {

// The dialog's option bit that offers the home folder's move (Homenestの変更).
enum : std::uint32_t { kMenuOfferHomeFolderMove = 0x20000000 };

// Bits of the listing's availability word: a set bit means "not available".
enum : std::uint32_t {
    kAvailNoStop = 0x1,
    kAvailNoListView = 0x2,
    kAvailNoDetailsView = 0x4,
    kAvailNoViewer = 0x8,
    kAvailNoDocInfo = 0x10,
    kAvailNoTree = 0x20,
    kAvailNoUp = 0x40,
    kAvailNoNewFolder = 0x400,
    kAvailNoPaste = 0x2000,
    kAvailNoCopy = 0x40000,
    kAvailNoCut = 0x80000,
    kAvailNoRename = 0x200000,
    kAvailNoDelete = 0x400000,
    kAvailNoRegisterLocation = 0x800,
    kAvailNoFolderOrder = 0x10000,
    kAvailNoRegisterSelection = 0x20000,
    kAvailNothingSelected = 0x1000000,
    kAvailListEmpty = 0x2000000,
};

struct MenuContext {
    std::uint32_t availability = 0;
    std::uint32_t options = 0;  // the dialog's option bits
    bool openDialog = false;
    bool saveDialog = false;
    bool listFocused = false;
    // The first selected item of the list is a file (not a folder, not "..").
    bool fileSelected = false;
    bool treeShown = false;
    bool statusBarShown = true;
    int viewMode = 1;
    bool foldersByName = false;
    bool treeFocused = false;
    // The name of the one selected item; empty for none or several.
    std::u16string selectedName;
    // What the menus list to go to and to sort by; the column the list is
    // sorted by (0-based) and its direction.
    std::vector<std::u16string> placeNames;
    std::vector<std::u16string> columnNames;
    int sortColumn = 0;
    bool sortDescending = false;
};

enum class MenuItemShown { Enabled, Greyed, Removed };

struct MenuItemRule {
    MenuItemShown shown = MenuItemShown::Enabled;
    bool checked = false;
};

MenuItemRule RuleForMenuItem(int command, const MenuContext& context);
// The text of the item that registers the selection in the clip folder.
std::u16string RegisterSelectionText(const std::u16string& selectedName);

}  // namespace filer
