#include "address/card/core/CardPageList.h"

namespace {

constexpr int kGuidePage = 1140;
constexpr int kClosePage = 7009;

unsigned BitOfCommand(unsigned command)
{
    switch (command) {
    case kCmdPageSetContact: return kPageSetContact;
    case kCmdPageSetPersonal: return kPageSetPersonal;
    case kCmdPageSetGroup: return kPageSetGroup;
    case kCmdPageSetMimai: return kPageSetMimai;
    case kCmdPageSetFree: return kPageSetFree;
    case kCmdPageSetMultiple: return kPageSetMultiple;
    default: return 0;
    }
}

void AddAddressPages(const CardPageContext& c, std::vector<CardPageEntry>& pages)
{
    auto add = [&](int id) { pages.push_back({id, kPageSingle}); };
    // A company tab has no room for joint names.
    const bool joint = c.jointNamesShown && !c.tabHasCompany;
    add(c.tabHasCompany ? 1024 : 1029);
    if (joint)
        add(1019);
    if (c.pageSets & kPageSetChosen) {
        if (c.pageSets & kPageSetContact)
            add(1032);
        else if (!joint)
            add(1054);
        if (c.pageSets & kPageSetPersonal)
            add(1129);
        if (c.pageSets & kPageSetGroup)
            add(1122);
        if (c.pageSets & kPageSetMimai)
            add(1124);
        if (c.pageSets & kPageSetFree)
            add(1121);
    } else if (!joint) {
        add(1054);
    }
}

}  // namespace

std::vector<CardPageEntry> BuildPageList(int layout, const CardPageContext& c)
{
    std::vector<CardPageEntry> pages;
    auto add = [&](int id) { pages.push_back({id, kPageSingle}); };
    const bool floating = c.hasContainer && c.floating;
    switch (layout) {
    case 1:
        if (!floating)
            add(kGuidePage);
        add(1018);
        add(1021);
        AddAddressPages(c, pages);
        if (floating)
            add(kClosePage);
        break;
    case 5:
        add(7000);
        break;
    case 10:
    case 12:
        add(1049);
        break;
    case 11:
    case 13:
        add(1049);
        add(c.destinationHasCompany ? 1061 : 1058);
        add(layout == 11 ? 7008 : 1139);
        break;
    default:
        if (!floating)
            add(kGuidePage);
        add(1018);
        pages.push_back({1025, kPageTabbed});
        if (floating)
            add(kClosePage);
        break;
    }
    return pages;
}

int GreetingPanelLayout(int displayType, bool reference)
{
    switch (displayType) {
    case 1: return 12;
    case 3: return reference ? 13 : 11;
    default: return 10;
    }
}

unsigned ApplyPageSetCommand(unsigned flags, unsigned command)
{
    const unsigned bit = BitOfCommand(command);
    if (bit == 0)
        return flags;
    if (bit == kPageSetMultiple) {
        if (!(flags & kPageSetMultiple))
            return flags | kPageSetMultiple;
        // Back to one set: the first shown one in the menu's order stays.
        unsigned keep = 0;
        for (unsigned b : {kPageSetContact, kPageSetPersonal, kPageSetGroup, kPageSetMimai, kPageSetFree}) {
            if (flags & b) {
                keep = b;
                break;
            }
        }
        return (flags & ~(kPageSetMultiple | 0x1Fu)) | keep;
    }
    if (!(flags & bit)) {
        flags |= bit | kPageSetChosen;
        if (!(flags & kPageSetMultiple))
            flags = (flags & ~0x1Fu) | bit;
        return flags;
    }
    if ((flags & 0xFFu) == bit)
        return flags;  // the last set shown stays
    return flags & ~bit;
}

bool IsPageSetChecked(unsigned flags, unsigned command)
{
    const unsigned bit = BitOfCommand(command);
    return bit != 0 && (flags & bit) != 0;
}
