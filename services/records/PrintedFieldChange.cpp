/*
 * Works out which printed fields an item change touches and sends the views the matching code.
 * AnnounceDependentItems hands the change to ClassifyPrintedFieldChange, which tells printed items
 * from print toggles and fills in the items and texts to show. The record is only read here, and
 * the text about to be written comes in as a parameter.
 */
#include "services/records/PrintedFieldChange.h"

#include <array>

#include "services/records/RecordChange.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {

// One printable item and the item that switches its printing; items may share a toggle, as 14 and
// 16 share 97.
struct TogglePair {
    int item;
    int toggle;
};

// Order matters to FirstItemOfToggle, which takes the first match: 98 gives 33, 100 gives 46 and
// 102 gives 48.
constexpr TogglePair kTogglePairs[] = {
    {14, 97}, {16, 97},
    {18, 20}, {19, 20}, {21, 23}, {22, 23}, {24, 26}, {25, 26}, {27, 29}, {28, 29},
    {33, 98}, {49, 98}, {122, 98}, {137, 98}, {152, 98},
    {34, 99}, {35, 99}, {50, 99}, {51, 99}, {123, 99}, {124, 99}, {138, 99}, {139, 99}, {153, 99}, {154, 99},
    {46, 100}, {119, 100}, {134, 100}, {149, 100},
    {47, 101}, {178, 101}, {120, 101}, {179, 101}, {135, 101}, {180, 101}, {150, 101}, {181, 101},
    {48, 102}, {121, 102}, {136, 102}, {151, 102},
};

constexpr std::array<int, 5> kNameItems{14, 18, 21, 24, 27};

int FirstItemOfToggle(int toggle)
{
    for (const auto& pair : kTogglePairs)
        if (pair.toggle == toggle)
            return pair.item;
    return 0;
}

// The two items a toggle prints, and the result that names it.
int ToggleTargets(std::int32_t rid, int toggle, int& first, int& second)
{
    const int tab = GetRecordDestinationTab(rid);
    switch (toggle) {
    // A joint name's toggle directly follows its two items: 20 stands for 18 and 19, 29 for 27 and
    // 28.
    case 20: case 23: case 26: case 29:
        first = toggle - 2;
        second = toggle - 1;
        return kPrintedNameToggle;
    case kItemNamePrinted:
        first = kItemName;
        second = kItemHonorific;
        return kPrintedNameToggle;
    case 99:
        // The toggle is shared by the address tabs, so the items are looked up by role in the tab
        // the card is addressed to.
        first = ADL_GetAddrTab2Item(tab, kRoleAddress1);
        second = ADL_GetAddrTab2Item(tab, kRoleAddress2);
        return kPrintedAddressToggle;
    case 101:
        first = ADL_GetAddrTab2Item(tab, kRoleDepartment1);
        second = ADL_GetAddrTab2Item(tab, kRoleDepartment2);
        return kPrintedDepartmentToggle;
    case 98: case 100: case 102: {
        // The table's first item serves only to find the role; the destination tab then decides
        // which item has that role. Toggle 98, for example, takes the role of item 33 and asks the
        // tab for its own item of that role.
        const int item = ADL_GetAddrTab2Item(tab, GetItemRole(FirstItemOfToggle(toggle)));
        if (item > 0)
            first = item;
        return kPrintedSingleToggle;
    }
    default:
        return kPrintedNone;
    }
}

}  // namespace

int PrintToggleOf(int item)
{
    for (const auto& pair : kTogglePairs)
        if (pair.item == item)
            return pair.toggle;
    return 0;
}

int ClassifyPrintedFieldChange(std::int32_t rid, int item, std::u16string_view newText, PrintedFieldChange& out)
{
    out = PrintedFieldChange{};
    int result = kPrintedNone;
    if (item == kItemHeadPerson) {
        out.firstItem = item;
        out.firstText = newText;
        return kPrintedHeadPerson;
    }
    if (const int toggle = PrintToggleOf(item)) {
        out.firstItem = item;
        // An empty toggle text means the item is not printed, so firstText stays empty whatever
        // was typed.
        if (!GetRecordItemText(rid, toggle).empty())
            out.firstText = newText;
        result = kPrintedItem;
    } else {
        result = ToggleTargets(rid, item, out.firstItem, out.secondItem);
        // An empty new text switches printing off: the items are still named, but their texts stay
        // empty so that the views can blank them. Switching on sends the texts stored in the
        // record.
        if (result != kPrintedNone && !newText.empty()) {
            if (out.firstItem)
                out.firstText = GetRecordItemText(rid, out.firstItem);
            if (out.secondItem)
                out.secondText = GetRecordItemText(rid, out.secondItem);
        }
    }
    // Only the tab the card is addressed to is printed.
    if (result != kPrintedNone && out.firstItem) {
        // A change to an item of tab 12 gives kPrintedNone while the card is addressed to tab 11;
        // an item with tab 0 passes for both. The output stays filled on this return, so a caller
        // must go by the result.
        const int tab = ADL_GetAddrItem2Tab(out.firstItem);
        if (tab != 0 && tab != GetRecordDestinationTab(rid))
            return kPrintedNone;
    }
    return result;
}

void AnnounceDependentItems(std::int32_t rid, int item, std::u16string_view newText,
                            const IRecordChangeListener* sender)
{
    PrintedFieldChange change;
    const int result = ClassifyPrintedFieldChange(rid, item, newText, change);
    RecordChange event{rid, change.firstItem, change.firstText, change.secondText};
    switch (result) {
    // An item and a single toggle share a code, since both carry just one item and its text.
    case kPrintedItem:
    case kPrintedSingleToggle: AnnounceRecordChange(sender, kChangePrintedField, event); break;
    case kPrintedAddressToggle: AnnounceRecordChange(sender, kChangePrintedAddress, event); break;
    case kPrintedDepartmentToggle: AnnounceRecordChange(sender, kChangePrintedDepartment, event); break;
    case kPrintedNameToggle: AnnounceRecordChange(sender, kChangePrintedName, event); break;
    case kPrintedHeadPerson:
        if (const int head = FindHeadPersonItem(GetCurrentRecordId(), newText))
            AnnounceRecordChange(sender, kChangeHeadPerson, RecordChange{rid, head, {}, {}});
        break;
    default: break;
    }
}

int FindHeadPersonItem(std::int32_t, std::u16string_view label)
{
    // Not yet asked: whether the active card document prints the company
    // alone on company addresses (the head is then always the name).
    for (int item : kNameItems) {
        // The first name in list order with an equal label wins; an item whose label cannot be
        // read is passed over.
        std::u16string group;
        if (GetItemDefText(item, kDefGroupLabel, group) && group == label)
            return item;
    }
    return 0;
}
