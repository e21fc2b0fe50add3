#pragma once
// What the change of one item means for the printed fields of the addressee
// side: a printed item, or the print toggle of one or two items. Announced
// to the views before an existing record is written.
#include <cstdint>
#include <string>
#include <string_view>

class IRecordChangeListener;

struct PrintedFieldChange {
    std::u16string firstText;
    int firstItem = 0;
    std::u16string secondText;
    int secondItem = 0;
};

enum PrintedFieldResult : int {
    kPrintedNone = 0,
    kPrintedItem = 1,
    kPrintedSingleToggle = 2,
    kPrintedAddressToggle = 3,
    kPrintedDepartmentToggle = 4,
    kPrintedNameToggle = 5,
    kPrintedHeadPerson = 6,
};

// The print toggle of a printable item; 0 for an item that has none.
int PrintToggleOf(int item);
int ClassifyPrintedFieldChange(std::int32_t rid, int item, std::u16string_view newText, PrintedFieldChange& out);
// Announces the classification from the sender (codes 102-105 and 107).
void AnnounceDependentItems(std::int32_t rid, int item, std::u16string_view newText,
                            const IRecordChangeListener* sender);
// The name item whose group label is label among the main and joint names;
// 0 when none.
int FindHeadPersonItem(std::int32_t rid, std::u16string_view label);
