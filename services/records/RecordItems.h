#pragma once
// One item of an address record as UTF-16 text, read and written through
// the address-book engine. The item's definition decides how its value is
// stored; every write is one level of the engine's undo and is announced to
// the views (RecordChange.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

class IRecordChangeListener;

// Items the card itself interprets.
enum : int {
    kItemFrontPrinted = 10,
    kItemBackPrinted = 11,
    kItemAddresseeTab = 12,
    kItemName = 14,
    kItemReading = 15,
    kItemHonorific = 16,
    kItemRelation = 17,
    kItemHeadPerson = 61,
    kItemBirthday = 64,
    kItemNamePrinted = 97,
    kItemFrontDocument = 174,
    kItemBackDocument = 175,
    kItemLastUpdate = 176,
};

// Kinds of item (definition column 2).
enum ItemKind : int {
    kKindText = 1,
    kKindChoice = 2,
    kKindMark = 3,
    kKindDate = 4,
    kKindNumber = 5,
    kKindOwnPage = 6,
    kKindMimaiMark = 7,
    kKindMimaiComment = 8,
    kKindPicture = 9,
};

// Columns of an item definition.
enum ItemDefColumn : int {
    kDefKind = 2,
    kDefRole = 3,
    kDefInputMode = 6,
    kDefMaxLength = 7,
    kDefGroupLabel = 20,
};

// Roles (definition column 3) the card treats by name.
enum ItemRole : int {
    kRolePersonName = 1,
    kRoleCompany = 101,
    kRoleDepartment1 = 102,
    kRoleDepartment2 = 103,
    kRoleTitle = 104,
    kRolePostalCode = 105,
    kRoleAddress1 = 106,
    kRoleAddress2 = 107,
    kRolePhone = 109,
    kRoleMail1 = 114,
    kRoleMail2 = 115,
    kRoleLastContact = 116,
    kRoleHonorificChoice = 201,
    kRolePrintToggle = 303,
    kRolePrinted = 305,
    kRoleHeadPerson = 308,
    kRoleDocumentMark = 309,
};

// The company lines of a work address, top to bottom.
inline constexpr std::array<int, 4> kCompanyRoles{kRoleCompany, kRoleDepartment1, kRoleDepartment2, kRoleTitle};

// Who writes: the address card, another view, or no view at all (the list's
// mark toggling).
enum WriteOrigin : int { kOriginNone = 0, kOriginCard = 1, kOriginOtherView = 2 };

// Address tabs.
enum : int { kTabHome = 11, kTabWork = 12 };

std::int32_t GetCurrentRecordId();
// The blank record after the last one (its first write creates a record).
bool IsNullRecord(std::int32_t rid);

// A definition value; false (out unchanged) when the item or column has none.
bool GetItemDefInt(int item, int column, int& out);
bool GetItemDefText(int item, int column, std::u16string& out);
// The print toggles of the names, postal codes, address and company lines.
inline bool IsPrintToggleItem(int id) { return (id >= 20 && id <= 29 && (id - 20) % 3 == 0) || (id >= 97 && id <= 102); }

// Kind and role, 0 when the item has no definition.
int GetItemKind(int item);
int GetItemRole(int item);

// Reads one item as the kinds table says; false when the engine could not.
// With emptyOnFailure a failed read leaves out empty; kinds 6 and unknown
// kinds leave out as it was.
bool ReadRecordItem(std::int32_t rid, int item, std::u16string& out, bool emptyOnFailure);
// The item's text, empty when nothing could be read.
std::u16string GetRecordItemText(std::int32_t rid, int item);
// The address tab a card of the record is addressed to.
int GetRecordDestinationTab(std::int32_t rid);
// The address tabs of the open book (11, 12, …), in the book's order.
std::vector<int> BookAddressTabs();

// Writes one item from its text. The sender (for origins 1 and 2) is the
// view that made the change and is not told of it. Returns the record id the
// write went to (the new one when the null record was written), 0 for a
// failed send/receive write, -1 when the engine refused the value.
std::int32_t WriteRecordItem(std::int32_t rid, int item, std::u16string_view text, int origin,
                             const IRecordChangeListener* sender = nullptr);

// A write that is no item's (a send/receive mark, a group) made a record of
// the blank one: the views but the sender show the new record.
void AnnounceRecordMadeByCard(std::int32_t rid, const IRecordChangeListener* sender);

// The reading captured while the name is typed: first + rest, or an empty
// reading when rest is absent. The next write of the name takes it along.
void SetPendingReading(std::u16string_view first, const std::u16string_view* rest);
bool HasPendingReading();
// An edit of the name that was given up takes its captured reading with it,
// so that the next write of a name does not pick it up.
void ClearPendingReading();

// Where the default honorific of a new record comes from (the user's
// settings); without a source it is empty.
void SetDefaultHonorificSource(std::function<std::u16string()> source);
