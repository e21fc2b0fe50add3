#pragma once
// Which pages the address card stacks for a layout, and the page-set menu
// of the card (which sets of extra pages are shown).
#include <vector>

enum CardPageKind : int { kPageSingle = 0x2000, kPageTabbed = 0x3000 };

struct CardPageEntry {
    int templateId;
    int kind;
    bool operator==(const CardPageEntry&) const = default;
};

// Page-set flags kept by the card.
enum CardPageSet : unsigned {
    kPageSetFree = 0x1,
    kPageSetGroup = 0x2,
    kPageSetMimai = 0x4,
    kPageSetPersonal = 0x8,
    kPageSetContact = 0x10,
    kPageSetMultiple = 0x100,
    kPageSetChosen = 0x200,
};

struct CardPageContext {
    bool hasContainer = true;
    bool floating = false;
    int addressTab = 11;          // the tab the card shows (already checked to exist)
    bool tabHasCompany = false;   // the tab carries company items
    bool jointNamesShown = false;
    unsigned pageSets = 0;
    bool destinationHasCompany = false;  // the current record's addressee tab
};

// The pages of a layout, top to bottom (without the leading default button
// entry of the card's own list).
std::vector<CardPageEntry> BuildPageList(int layout, const CardPageContext& context);

// The layout of the greeting panel's card for its display type (1 the list
// below, 2 the sample sentences, 3 the addressee's card) and, for type 3,
// whether an earlier year's greeting is shown for reference.
int GreetingPanelLayout(int displayType, bool reference);

// Page-set menu commands.
enum : unsigned {
    kCmdPageSetContact = 43035,
    kCmdPageSetPersonal = 43036,
    kCmdPageSetGroup = 43037,
    kCmdPageSetMimai = 43038,
    kCmdPageSetFree = 43039,
    kCmdPageSetMultiple = 43040,
};
// The flags after one menu command; unknown commands change nothing.
unsigned ApplyPageSetCommand(unsigned flags, unsigned command);
// Whether the menu item of a command shows a check.
bool IsPageSetChecked(unsigned flags, unsigned command);
