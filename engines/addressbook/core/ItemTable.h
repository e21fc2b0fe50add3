#pragma once
// Item definitions of a book (the two management tables: by column position
// and by item id) and the default catalogue of a new book.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

// Item attribute numbers as callers pass them.
enum ItemAttr : int {
    kAttrId = 1,
    kAttrKind = 2,
    kAttrRole = 3,
    kAttrTab = 4,
    kAttrList = 5,
    kAttrIme = 6,
    kAttrMaxLength = 7,
    kAttrReadOnly = 8,
    kAttrKeepsBreaks = 9,
    kAttrState = 12,
    kAttrWidth = 13,
    kAttrDefaultWidth = 14,
    kAttrName = 20,
    kAttrExport = 21,
};

// Roles callers interpret.
inline constexpr int kRoleCompany = 101;
inline constexpr int kRoleDepartment1 = 102;
inline constexpr int kRoleDepartment2 = 103;
inline constexpr int kRoleTitle = 104;
inline constexpr int kRolePostal = 105;
inline constexpr int kRoleLine1 = 106;
inline constexpr int kRoleLine2 = 107;
inline constexpr int kRoleFirstContact = 109;
inline constexpr int kRoleLastContact = 116;
inline constexpr int kRoleHonorific = 201;
// Mark columns.
inline constexpr int kRoleAddresseeTab = 301;
inline constexpr int kRolePrintToggle = 303;
inline constexpr int kRolePrinted = 305;
inline constexpr int kRoleSendColumn = 306;
inline constexpr int kRoleUserCheck = 307;
inline constexpr int kRoleHeadPerson = 308;
inline constexpr int kRoleDocumentMark = 309;

// The print toggles of the name, postal code, address, company, department
// and title (97-102) and of the four joint names; each reads kToggleOn or "".
inline constexpr std::array<int, 10> kPrintToggleItems{97, 98, 99, 100, 101, 102, 20, 23, 26, 29};
inline constexpr char16_t kToggleOn[] = u"○";

struct ItemDef {
    int id = 0;
    Kind kind = Kind::Text;
    int role = 0;
    int tab = 0;
    int list = 0;
    int ime = 0;
    int maxLength = 60;
    bool keepsBreaks = false;
    bool readOnly = false;
    int state = 0;  // 1 shown, 0 hidden, -1 not offered
    int width = 10;
    int defaultWidth = 10;
    std::u16string name;
    std::u16string defaultName;
    std::u16string baseName;  // name without its tab's prefix
    std::vector<std::u16string> marks;  // kind 3: texts of positions 1..n
};

class ItemTable {
public:
    // The catalogue of a new book with tabs 11 and 12 (12 with company items).
    static ItemTable Default();

    const ItemDef* find(int id) const;
    ItemDef* find(int id);
    // Adds an item at the end of the column order (replaces an existing one).
    void add(ItemDef def);
    void remove(int id);

    const std::vector<int>& columns() const { return columns_; }
    // 1-based column position; 0 when the item is not in the book.
    int columnOf(int id) const;
    // Item id at a 1-based position; 0 outside.
    int itemAt(int column) const;
    // New column order: ids the book lacks are ignored, missing ones follow.
    void setColumns(const std::vector<int>& ids);

    int fixLeft() const { return fixLeft_; }
    void setFixLeft(int id) { fixLeft_ = id; }

    // One attribute as a value; false when the attribute is not defined.
    bool attribute(int id, int attr, Value& out) const;

private:
    std::array<std::optional<ItemDef>, 256> defs_{};
    std::vector<int> columns_;
    int fixLeft_ = 0;
};

// The item of a tab for a role (whether or not the book has it now); 0 none.
int TabItemForRole(int tab, int role);
// The definitions of a tab's items (contacts and address; company ones when asked).
std::vector<ItemDef> TabItemDefs(int tab, const std::u16string& tabName, bool company);
// Display name of a tab item: the tab's name in front, except for home and
// the work tab's company items.
std::u16string TabItemName(int tab, const std::u16string& tabName, const ItemDef& def);
// The width a column of this kind of item starts with, in half-width characters.
int DefaultWidth(const ItemDef& d);
// The default item definition of a send/receive kind slot (item 163 + slot).
ItemDef MimaiKindItemDef(int slot, const std::u16string& name);
// Texts of the document marks ("設定なし", "①" … "⑯").
const std::vector<std::u16string>& DocumentMarks();

}  // namespace qn::adl
