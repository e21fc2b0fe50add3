/*
 * Maps address items to the frames and elements of a card's addressee side and decides which of
 * them apply to a record. The fixed table kRows answers the lookups, and ReadItemText uses its
 * companion column to suppress an item that is switched off. The other functions combine engine
 * queries with these tables to choose tabs and labels. AddresseeRecordRef keeps the result of that
 * choice for one record, so Select has to be called again when the record's data changes.
 */
#include "services/content/AddressItemTables.h"

#include <array>

#include "addressbook/Adl.h"

namespace {

// Items whose text turns printing on: ReadItemText treats an item as empty while its switch has no
// text.
constexpr int kNameSwitch = 97, kPostalSwitch = 98, kAddressSwitch = 99, kCompanySwitch = 100,
              kDepartmentSwitch = 101, kTitleSwitch = 102;
constexpr int kCompanyRole = 101;

// These helpers fix the area type and element kind of a row. The first name shares the general
// switch 97 while each joint name brings its own, such as 20 for item 18; honorifics have none.
constexpr AddressItemRow Name(int item, int index, int companion) { return {item, 2, {5, index}, companion}; }
constexpr AddressItemRow Honorific(int item, int index) { return {item, 2, {6, index}, 0}; }
constexpr AddressItemRow Postal(int item) { return {item, 0, {0, 0}, kPostalSwitch}; }
constexpr AddressItemRow Line(int item, int index) { return {item, 1, {1, index}, kAddressSwitch}; }
constexpr AddressItemRow Company(int item) { return {item, 2, {2, 0}, kCompanySwitch}; }
constexpr AddressItemRow Department(int item, int index) { return {item, 2, {3, index}, kDepartmentSwitch}; }
constexpr AddressItemRow Title(int item) { return {item, 2, {4, 0}, kTitleSwitch}; }

// The order is also the order of filling.
constexpr std::array<AddressItemRow, 41> kRows{{
    Name(14, 0, kNameSwitch), Honorific(16, 0), Name(18, 1, 20), Honorific(19, 1), Name(21, 2, 23),
    Honorific(22, 2), Name(24, 3, 26), Honorific(25, 3), Name(27, 4, 29), Honorific(28, 4),
    Postal(33), Line(34, 0), Line(35, 1), Company(46), Department(47, 0), Department(178, 1), Title(48),
    Postal(49), Line(50, 0), Line(51, 1), Company(119), Department(120, 0), Department(179, 1), Title(121),
    Postal(122), Line(123, 0), Line(124, 1), Company(134), Department(135, 0), Department(180, 1), Title(136),
    Postal(137), Line(138, 0), Line(139, 1), Company(149), Department(150, 0), Department(181, 1), Title(151),
    Postal(152), Line(153, 0), Line(154, 1),
}};

// Each pair is listed once and GetPartnerItem searches both sides, so 14 gives 16 and 16 gives 14.
// An item must not appear in two pairs, because the first match wins.
constexpr std::array<std::array<int, 2>, 14> kPartners{{{14, 16}, {18, 19}, {21, 22}, {24, 25}, {27, 28},
                                                         {34, 35}, {47, 178}, {50, 51}, {120, 179}, {123, 124},
                                                         {135, 180}, {138, 139}, {150, 181}, {153, 154}}};

// Copies UTF-16 units one by one, which keeps surrogate pairs intact because wchar_t is also 16
// bits on Windows.
std::wstring WideOf(const CSprData& value) {
    const std::u16string text = value.ToText().Str();
    return std::wstring(text.begin(), text.end());
}

}  // namespace

int GetAddressItemCount() { return static_cast<int>(kRows.size()); }

const AddressItemRow* GetAddressItemRow(int row) {
    return row >= 0 && row < GetAddressItemCount() ? &kRows[static_cast<std::size_t>(row)] : nullptr;
}

int GetAddressItemAt(int row) {
    const AddressItemRow* r = GetAddressItemRow(row);
    return r ? r->item : -1;
}

const AddressItemRow* FindAddressItem(int item) {
    for (const AddressItemRow& r : kRows)
        if (r.item == item)
            return &r;
    return nullptr;
}

int GetAddressItemPair(ElementPair& out, int item) {
    const AddressItemRow* r = FindAddressItem(item);
    if (!r)
        return -1;
    out = r->pair;
    return r->areaType;
}

int GetCompanionItem(int item) {
    const AddressItemRow* r = FindAddressItem(item);
    return r ? r->companion : 0;
}

int GetPartnerItem(int item) {
    for (const auto& [a, b] : kPartners) {
        if (a == item)
            return b;
        if (b == item)
            return a;
    }
    return 0;
}

// The index returned is also the index into kPersonHonorificItems, so both arrays must keep the
// same order: name 21 is person 2, whose honorific is 22.
int PersonOfName(int item) {
    for (int i = 0; i < 5; ++i)
        if (kPersonNameItems[i] == item)
            return i;
    return -1;
}

int PersonOfHonorific(int item) {
    for (int i = 0; i < 5; ++i)
        if (kPersonHonorificItems[i] == item)
            return i;
    return -1;
}

bool IsItemOfTab(int item, int tab) {
    // The engine answers tab 0 for an item the book does not define (the
    // items of an address tab that does not exist): such an item belongs to
    // no address and must not empty the elements of the one that does.
    CSprData id;
    if (ADL_GetMandataOne(2, item, 1, id) == -1)
        return false;
    const int itemTab = ADL_GetAddrItem2Tab(item);
    // With tab 0 the comparison is against 11, so an item of tab 12 is rejected while a common
    // item passes.
    return itemTab == 0 || itemTab == (tab <= 0 ? 11 : tab);
}

int ReadItemText(int record, int item, std::wstring& out) {
    out.clear();
    CSprData value;
    // Items without a switch, including those missing from the table, skip this test and are read
    // directly. The result is 0 in each case, so callers tell by out whether there is text.
    if (const int companion = GetCompanionItem(item)) {
        if (ADL_GetRecordItem(record, 2, companion, value, 1) == 0 || WideOf(value).empty())
            return 0;
    }
    if (ADL_GetRecordItem(record, 2, item, value, 1) != 0)
        out = WideOf(value);
    return 0;
}

bool GetMasterDataText(int a, int b, std::wstring& out) {
    CSprData value;
    if (ADL_GetMandataOne(2, a, b, value) == -1)
        return false;
    out = WideOf(value);
    return true;
}

// Indexes outside a kind's range give 3 before companyAware is looked at. With companyAware set
// and secondTable off, kind 5 gives 2 for index 0 but 0 for index 1: the first person stays beside
// a company, the joint ones do not.
int GetLabelPairRule(ElementPair pair, bool companyAware, bool secondTable) {
    const auto known = [&] {
        switch (pair.kind) {
        case 0: return pair.index == 0;
        case 1: return pair.index == 0 || pair.index == 1;
        case 2:
        case 4: return pair.index == 0;
        case 3: return pair.index == 0 || pair.index == 1;
        case 5:
        case 6: return pair.index >= 0 && pair.index <= 4;
        case 7:
        case 8: return pair.index >= 0 && pair.index <= 2;
        default: return false;
        }
    };
    if (!known())
        return 3;
    if (!companyAware)
        return 2;
    switch (pair.kind) {
    case 0:
    case 1: return 2;
    case 2:
    case 3:
    case 4: return 1;
    case 5:
    // The condition groups as (index == 0 || secondTable) ? 2 : 0.
    case 6: return pair.index == 0 || secondTable ? 2 : 0;
    default: return 3;
    }
}

bool HasCompanyAddress(int tab) { return ADL_GetAddrExistKaisya(tab) == 1; }

// The order of the tests decides: the tab's own company comes first, then any name keeps the tab,
// and only then are other tabs searched. Names are read without their print switch, so a name that
// is switched off still counts as naming somebody.
int CompanyTabOf(int record, int tab) {
    if (HasCompanyAddress(tab))
        return tab;
    for (int item : kPersonNameItems) {
        CSprData name;
        if (ADL_GetRecordItem(record, 2, item, name, 1) != 0 && !WideOf(name).empty())
            return tab;
    }
    // Only the tabs after the home address can carry a company.
    for (int other = 12; other <= 15; ++other) {
        std::wstring company;
        // ReadItemText is used here so that a company whose print switch is off does not draw the
        // address to its tab. Tabs are tried upwards: with companies printed at 13 and 14, the
        // result is 13.
        if (HasCompanyAddress(other) && ReadItemText(record, ADL_GetAddrTab2Item(other, kCompanyRole), company) == 0 &&
            !company.empty())
            return other;
    }
    return tab;
}

bool IsLabelPairShown(bool company, ElementPair pair, bool companyAware, int tab, bool secondTable) {
    // For a company-aware label the tab decides, replacing the value the caller passed.
    if (companyAware)
        company = HasCompanyAddress(tab);
    switch (GetLabelPairRule(pair, companyAware, secondTable)) {
    case 2: return true;
    case 1: return company;
    case 0: return !company;
    default: return false;
    }
}

// Each step needs the one before: the tab is looked up for the resolved record id, not for -1, and
// the company tab needs both.
void AddresseeRecordRef::Select(int record) {
    m_record = record == -1 ? ADL_GetRidNow(1) : record;
    m_tab = ADL_GetAtesakiTab(m_record);
    m_companyTab = CompanyTabOf(m_record, m_tab);
}
