#pragma once
// The address items a card shows on its addressee side: which frame and
// element each goes to, the print switch that must be on for it to print,
// which labels apply to a home or a company address, and the five persons.
#include <cstdint>
#include <string>

// An element of an address-side frame: (element kind, index).
struct ElementPair {
    int kind = -1;
    int index = -1;
    friend bool operator==(const ElementPair&, const ElementPair&) = default;
};

struct AddressItemRow {
    int item;
    int areaType;      // 0 postal code, 1 address, 2 name frame
    ElementPair pair;
    int companion;     // the print switch item, 0 none
};

int GetAddressItemCount();
// The row (0-based) of the table; null past the end.
const AddressItemRow* GetAddressItemRow(int row);
int GetAddressItemAt(int row);
// The item's area type with its pair in out; -1 (out untouched) for an item
// not in the table.
int GetAddressItemPair(ElementPair& out, int item);
const AddressItemRow* FindAddressItem(int item);
// The print switch of the item, 0 when it has none.
int GetCompanionItem(int item);
// The item that changes with it (name and honorific, the two address lines,
// the two departments), 0 for none.
int GetPartnerItem(int item);

// The five persons: the name and the four joint names, and their honorifics.
inline constexpr int kPersonNameItems[5] = {14, 18, 21, 24, 27};
inline constexpr int kPersonHonorificItems[5] = {16, 19, 22, 25, 28};
inline constexpr int kHeadPersonItem = 61;
// 0-4 for a name item, -1 otherwise; the same for honorifics.
int PersonOfName(int item);
int PersonOfHonorific(int item);

// Whether the item belongs to the addressee tab: common items (tab 0) do,
// and the items of that tab; a tab of 0 or below stands for 11. An item the
// book does not define belongs to no tab.
bool IsItemOfTab(int item, int tab);
// The printable text: empty when the item's print switch is off (its text
// empty), else the item's text. 0.
int ReadItemText(int record, int item, std::wstring& out);
// The master-data entry (ADL_GetMandataOne(2, a, b)) as text; false when
// the engine has none.
bool GetMasterDataText(int a, int b, std::wstring& out);

// Label-pair rules: 0 only without a company address, 1 only with one,
// 2 always, 3 never.
int GetLabelPairRule(ElementPair pair, bool companyAware, bool secondTable);
bool HasCompanyAddress(int tab);
// The tab whose company heads the name frame: the addressee tab when it has
// company items. A record that names nobody at all is a company's own (its
// company typed beside a home address): it is written to at the first tab
// whose company is printed. Otherwise the addressee tab, without a company.
int CompanyTabOf(int record, int tab);
bool IsLabelPairShown(bool company, ElementPair pair, bool companyAware, int tab, bool secondTable);

// The address record a card pane shows: its id and its addressee tab.
class AddresseeRecordRef {
public:
    // -1 takes the engine's current record.
    void Select(int record);
    void Reset() { m_record = m_tab = m_companyTab = -1; }
    bool IsSet() const { return m_record != -1; }
    int GetRecordId() const { return m_record; }
    int GetTab() const { return m_tab; }
    // CompanyTabOf the record and its addressee tab.
    int GetCompanyTab() const { return m_companyTab; }

private:
    int m_record = -1;
    int m_tab = -1;
    int m_companyTab = -1;
};
