/*
 * Builds the item definitions of a book and keeps them by id, next to a separate list that holds
 * the column order. Default() assembles a new book's catalogue from fixed id blocks, taking the
 * items of tabs 11 and 12 from the same per-tab layout that role lookups use. Afterwards add,
 * remove and setColumns keep definitions and column order in step: an id in the column list is
 * expected to have a definition, and to appear there once. Item ids double as array indexes, so
 * they must lie in 0..255.
 */
#include "addressbook/core/ItemTable.h"

#include <algorithm>

namespace qn::adl {

namespace {

// The order of a mark list matters: an item's mark is addressed by its 1-based position here, so
// inserting a text in the middle renumbers those after it.
const std::vector<std::u16string> kPrintedMarks{u"済", u"", u"×"};
const std::vector<std::u16string> kToggleMarks{kToggleOn, u""};
const std::vector<std::u16string> kHeadPersonMarks{u"氏名", u"連名1", u"連名2", u"連名3", u"連名4"};

// Indexed by role minus kRoleFirstContact, and also by the offset from a tab's first contact id;
// reordering the names would detach them from their roles.
constexpr std::u16string_view kContactNames[8] = {u"TEL",    u"FAX",     u"携帯",    u"Pベル",
                                                  u"PHS",    u"メール1", u"メール2", u"ホームページ"};

ItemDef Make(int id, Kind kind, std::u16string name, int role = 0, int maxLength = 60)
{
    ItemDef d;
    d.id = id;
    d.kind = kind;
    d.role = role;
    d.maxLength = maxLength;
    // All three names start equal; TabItemDefs later puts the tab's name into name and defaultName
    // and leaves baseName plain.
    d.name = d.defaultName = d.baseName = std::move(name);
    return d;
}

ItemDef MakeMarks(int id, std::u16string name, int role, const std::vector<std::u16string>& marks)
{
    ItemDef d = Make(id, Kind::Mark, std::move(name), role, 8);
    d.marks = marks;
    return d;
}

}  // namespace

// The tests run from kind to role, so a mark column gets 4 whatever its role. Among the contacts
// the first five (roles 109 to 113, TEL to PHS) get 14, while mail addresses and the home page
// fall through to 10.
int DefaultWidth(const ItemDef& d)
{
    if (d.kind == Kind::Mark || d.kind == Kind::MimaiMark) return 4;
    if (d.role == 1 || d.id == kItemReading) return 12;
    if (d.role == kRoleLine1 || d.role == kRoleLine2) return 30;
    if (d.role >= kRoleFirstContact && d.role <= kRoleFirstContact + 4) return 14;
    return 10;
}

namespace {

// Per tab: the first items of its company, address and contact blocks.
struct TabLayout {
    // An id of 0 means the tab has no such item. Contacts need just their first id because the
    // eight of them are consecutive; department2 is kept separately since its id lies outside the
    // tab's company block.
    int company, department1, title, postal, line1, line2, department2, firstContact;
};

std::optional<TabLayout> LayoutOf(int tab)
{
    switch (tab) {
    case 11: return TabLayout{0, 0, 0, 33, 34, 35, 0, 37};
    case 12: return TabLayout{46, 47, 48, 49, 50, 51, 178, 53};
    case 13: return TabLayout{119, 120, 121, 122, 123, 124, 179, 126};
    case 14: return TabLayout{134, 135, 136, 137, 138, 139, 180, 141};
    case 15: return TabLayout{149, 150, 151, 152, 153, 154, 181, 156};
    default: return std::nullopt;
    }
}

}  // namespace

const std::vector<std::u16string>& DocumentMarks()
{
    // Built on first use and then shared, so the returned reference stays valid. Position 1 is
    // "設定なし", position 2 is "①" and position 17 is "⑯".
    static const std::vector<std::u16string> marks = [] {
        std::vector<std::u16string> m{u"設定なし"};
        for (char16_t c = u'①'; c <= u'⑯'; ++c) m.push_back(std::u16string(1, c));
        return m;
    }();
    return marks;
}

int TabItemForRole(int tab, int role)
{
    const auto l = LayoutOf(tab);
    if (!l) return 0;
    switch (role) {
    case kRoleCompany: return l->company;
    case kRoleDepartment1: return l->department1;
    case kRoleDepartment2: return l->department2;
    case kRoleTitle: return l->title;
    case kRolePostal: return l->postal;
    case kRoleLine1: return l->line1;
    case kRoleLine2: return l->line2;
    default:
        // Role 111 on tab 12 gives 53 + 111 - 109 = 55, the third contact. Role 108 belongs to no
        // case and gives 0.
        if (role >= kRoleFirstContact && role <= kRoleLastContact) return l->firstContact + role - kRoleFirstContact;
        return 0;
    }
}

std::u16string TabItemName(int tab, const std::u16string& tabName, const ItemDef& def)
{
    // Relies on the company, department and title roles being the unbroken range 101 to 104.
    const bool companyItem = def.role >= kRoleCompany && def.role <= kRoleTitle;
    if (tab == 11 || (tab == 12 && companyItem)) return def.baseName;
    // On tab 12 named "勤務先", "住所1" becomes "勤務先住所1" while "会社名" stays bare; on tabs 13 to 15
    // company items get the prefix too.
    return tabName + def.baseName;
}

// Returns an empty list for a tab without a layout. Asking for company items on tab 11 adds none,
// as its company id is 0. The items come back hidden (state 0); whoever adds them decides what is
// shown.
std::vector<ItemDef> TabItemDefs(int tab, const std::u16string& tabName, bool company)
{
    std::vector<ItemDef> defs;
    const auto l = LayoutOf(tab);
    if (!l) return defs;
    if (company && l->company != 0) {
        defs.push_back(Make(l->company, Kind::Choice, u"会社名", kRoleCompany));
        defs.back().list = 3;
        defs.push_back(Make(l->department1, Kind::Choice, u"部署名1", kRoleDepartment1));
        defs.back().list = 4;
        defs.push_back(Make(l->department2, Kind::Choice, u"部署名2", kRoleDepartment2));
        defs.back().list = 5;
        defs.push_back(Make(l->title, Kind::Choice, u"役職名", kRoleTitle));
        defs.back().list = 6;
    }
    defs.push_back(Make(l->postal, Kind::Text, u"〒", kRolePostal, 8));
    defs.back().ime = 2;
    defs.push_back(Make(l->line1, Kind::Text, u"住所1", kRoleLine1));
    defs.push_back(Make(l->line2, Kind::Text, u"住所2", kRoleLine2));
    for (int i = 0; i < 8; ++i) {
        defs.push_back(Make(l->firstContact + i, Kind::Text, std::u16string(kContactNames[i]),
                            kRoleFirstContact + i));
        defs.back().ime = 2;
    }
    // Runs after all items exist because the name depends on role and baseName, and the width on
    // kind and role, which Make has already filled in.
    for (ItemDef& d : defs) {
        d.tab = tab;
        d.name = d.defaultName = TabItemName(tab, tabName, d);
        d.width = d.defaultWidth = DefaultWidth(d);
    }
    return defs;
}

ItemDef MimaiKindItemDef(int slot, const std::u16string& name)
{
    ItemDef d = Make(163 + slot, Kind::MimaiKind, name);
    // Not offered as a column at first, unlike the state 0 (hidden) that Make leaves.
    d.state = -1;
    d.width = d.defaultWidth = DefaultWidth(d);
    return d;
}

// Collects the definitions in any convenient order, then sets widths and states for all of them in
// one pass, and finally files them by id and derives the column order.
ItemTable ItemTable::Default()
{
    std::vector<ItemDef> defs;
    defs.push_back(MakeMarks(10, u"おもて印刷", kRolePrinted, kPrintedMarks));
    defs.push_back(MakeMarks(11, u"うら印刷", kRolePrinted, kPrintedMarks));
    defs.push_back(MakeMarks(kItemAddressee, u"宛先", kRoleAddresseeTab, {}));  // marks follow the tabs
    defs.push_back(Make(kItemName, Kind::Text, u"氏名", 1, 100));
    defs.back().ime = 4;
    defs.push_back(Make(kItemReading, Kind::Text, u"フリガナ", 2, 100));
    defs.push_back(Make(kItemHonorific, Kind::Choice, u"敬称", kRoleHonorific, 6));
    defs.back().list = 1;
    defs.push_back(Make(17, Kind::Choice, u"関係", 0, 40));
    defs.back().list = 2;
    for (int n = 1; n <= 4; ++n) {
        const std::u16string joint = u"連名" + std::u16string(1, static_cast<char16_t>(u'0' + n));
        // Three ids per joint name: n = 2 gives 21 for the name, 22 for its honorific and 23 for
        // its print toggle. The toggles must stay at 20, 23, 26 and 29, which kPrintToggleItems
        // lists.
        const int base = 18 + (n - 1) * 3;
        defs.push_back(Make(base, Kind::Text, joint, 1, 30));
        defs.back().ime = 4;
        defs.push_back(Make(base + 1, Kind::Choice, joint + u"敬称", kRoleHonorific, 6));
        defs.back().list = 1;
        defs.push_back(MakeMarks(base + 2, joint + u"印刷", kRolePrintToggle, kToggleMarks));
    }
    defs.push_back(Make(36, Kind::Text, u"メモ", 0, 1000));
    defs.back().keepsBreaks = true;
    defs.push_back(Make(45, Kind::Picture, u"画像データ", 0, 260));
    defs.push_back(MakeMarks(61, u"宛名の先頭となる人", kRoleHeadPerson, kHeadPersonMarks));
    static constexpr std::u16string_view kPerson[7] = {u"性別", u"血液型", u"生年月日", u"旧姓",
                                                       u"ニックネーム", u"趣味", u"個人メモ"};
    for (int p = 0; p <= 4; ++p) {
        const std::u16string prefix =
            p == 0 ? std::u16string() : u"連名" + std::u16string(1, static_cast<char16_t>(u'0' + p));
        // Seven ids per person, from 62 to 96. Person 0 has no prefix; p = 2 starts at 76, so its
        // date of birth is 78.
        const int base = 62 + p * 7;
        for (int i = 0; i < 7; ++i) {
            const std::u16string name = prefix + std::u16string(kPerson[i]);
            if (i < 2) {
                defs.push_back(Make(base + i, Kind::Choice, name, 0, 20));
                // Sex and blood type choose from lists 7 and 8.
                defs.back().list = 7 + i;
            } else if (i == 2) {
                defs.push_back(Make(base + i, Kind::Date, name, 0, 10));
            } else {
                defs.push_back(Make(base + i, Kind::Text, name, 0, i == 6 ? 250 : 60));
            }
        }
    }
    static constexpr std::u16string_view kPrintToggles[6] = {u"氏名印刷",   u"〒印刷",     u"住所印刷",
                                                             u"会社名印刷", u"部署名印刷", u"役職名印刷"};
    // Gives ids 97 to 102, the first six entries of kPrintToggleItems.
    for (int i = 0; i < 6; ++i) defs.push_back(MakeMarks(97 + i, std::u16string(kPrintToggles[i]), kRolePrintToggle, kToggleMarks));
    // Slot s takes ids 100 + 3s to 102 + 3s, so slot 1 has 103 to 105. The user items begin at
    // 112, which leaves room for three slots; a fourth would collide with them.
    for (int s = 1; s <= kMimaiDisplaySlots; ++s) {
        // Names follow the display slots; the book sets them.
        defs.push_back(Make(100 + 3 * s, Kind::MimaiMark, u"", kRoleSendColumn, 2));
        defs.push_back(Make(101 + 3 * s, Kind::MimaiMark, u"", 0, 2));
        defs.push_back(Make(102 + 3 * s, Kind::MimaiComment, u"", 0, kMaxCommentLength));
    }
    // Together with the two check items below these fill 112 to 118, the range
    // ItemCatalogue::userItem accepts.
    for (int i = 1; i <= 5; ++i)
        defs.push_back(Make(111 + i, Kind::Text, u"ユーザーメモ" + std::u16string(1, static_cast<char16_t>(u'0' + i)), 0, 250));
    defs.push_back(MakeMarks(117, u"ユーザーチェック1", kRoleUserCheck, kToggleMarks));
    defs.push_back(MakeMarks(118, u"ユーザーチェック2", kRoleUserCheck, kToggleMarks));
    defs.push_back(MakeMarks(kItemFrontDocument, u"おもて文書", kRoleDocumentMark, DocumentMarks()));
    defs.push_back(MakeMarks(kItemBackDocument, u"うら文書", kRoleDocumentMark, DocumentMarks()));
    defs.push_back(Make(kItemUpdated, Kind::Date, u"最終更新日", 0, 10));
    defs.back().readOnly = true;
    for (ItemDef& d : TabItemDefs(11, u"自宅", false)) defs.push_back(d);
    for (ItemDef& d : TabItemDefs(12, u"勤務先", true)) defs.push_back(d);

    // Items shown in a new book. Apart from the two document marks, which are not offered, those
    // missing here keep state 0 and are hidden.
    static constexpr int kShown[] = {10, 11, 12, 14, 15, 16, 17, 33, 34, 35, 37, 39, 42, 46, 103, 104};
    for (ItemDef& d : defs) {
        d.width = d.defaultWidth = DefaultWidth(d);
        if (std::find(std::begin(kShown), std::end(kShown), d.id) != std::end(kShown))
            d.state = 1;
        else if (d.id == kItemFrontDocument || d.id == kItemBackDocument)
            d.state = -1;
    }

    ItemTable table;
    std::sort(defs.begin(), defs.end(), [](const ItemDef& a, const ItemDef& b) { return a.id < b.id; });
    // The id is the index, so two definitions with the same id would leave just one in the table.
    for (ItemDef& d : defs) table.defs_[static_cast<size_t>(d.id)] = std::move(d);
    // Print flags and document marks lead (the program pins them there).
    std::vector<int> order{10, 11, 174, 175, 12, 14, 15, 16, 17, 33, 34, 35};
    for (int id = 37; id <= 44; ++id) order.push_back(id);
    for (int id = 103; id <= 111; ++id) order.push_back(id);
    // Appends the items not placed above, in ascending id order since defs_ is walked by index.
    // Without this they would exist but have no column.
    for (const auto& d : table.defs_)
        if (d && std::find(order.begin(), order.end(), d->id) == order.end()) order.push_back(d->id);
    table.columns_ = std::move(order);
    return table;
}

// Null for an id out of range as well as for an empty slot. Definitions live in a fixed array, so
// adding another item does not move the one pointed to.
const ItemDef* ItemTable::find(int id) const
{
    if (id < 0 || id >= static_cast<int>(defs_.size()) || !defs_[static_cast<size_t>(id)]) return nullptr;
    return &*defs_[static_cast<size_t>(id)];
}

ItemDef* ItemTable::find(int id)
{
    // Casting const away is sound here because this overload is called on a non-const table.
    return const_cast<ItemDef*>(static_cast<const ItemTable*>(this)->find(id));
}

void ItemTable::add(ItemDef def)
{
    const int id = def.id;
    if (id < 0 || id >= static_cast<int>(defs_.size())) return;
    // Has to be read before the assignment fills the slot: a replaced item keeps its column, and
    // appending it again would list it twice.
    const bool existed = defs_[static_cast<size_t>(id)].has_value();
    defs_[static_cast<size_t>(id)] = std::move(def);
    if (!existed) columns_.push_back(id);
}

void ItemTable::remove(int id)
{
    if (!find(id)) return;
    defs_[static_cast<size_t>(id)].reset();
    // The column entry goes with the definition, because callers such as ItemCatalogue::setFixLeft
    // use find() on listed ids without a null check.
    columns_.erase(std::remove(columns_.begin(), columns_.end(), id), columns_.end());
    if (fixLeft_ == id) fixLeft_ = 0;
}

int ItemTable::columnOf(int id) const
{
    const auto it = std::find(columns_.begin(), columns_.end(), id);
    // Positions count from 1, which frees 0 to mean no column; itemAt is the inverse.
    return it == columns_.end() ? 0 : static_cast<int>(it - columns_.begin()) + 1;
}

int ItemTable::itemAt(int column) const
{
    if (column < 1 || column > static_cast<int>(columns_.size())) return 0;
    return columns_[static_cast<size_t>(column - 1)];
}

// For columns 10, 11, 12 and ids {12, 250, 12}, with no item 250, the result is 12, 10, 11: the
// unknown id and the repeat are dropped, and the omitted columns follow in their old order. No
// column can be lost this way.
void ItemTable::setColumns(const std::vector<int>& ids)
{
    std::vector<int> order;
    for (int id : ids)
        if (find(id) && std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    for (int id : columns_)
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    columns_ = std::move(order);
}

// On false, out is left untouched. Flags come back as the integers 0 and 1, and kAttrExport yields
// the item id, the same as kAttrId.
bool ItemTable::attribute(int id, int attr, Value& out) const
{
    const ItemDef* d = find(id);
    if (!d) return false;
    switch (attr) {
    case kAttrId: out = Value::OfInt(d->id); return true;
    case kAttrKind: out = Value::OfInt(static_cast<int>(d->kind)); return true;
    case kAttrRole: out = Value::OfInt(d->role); return true;
    case kAttrTab: out = Value::OfInt(d->tab); return true;
    case kAttrList: out = Value::OfInt(d->list); return true;
    case kAttrIme: out = Value::OfInt(d->ime); return true;
    case kAttrMaxLength: out = Value::OfInt(d->maxLength); return true;
    case kAttrReadOnly: out = Value::OfInt(d->readOnly ? 1 : 0); return true;
    case kAttrKeepsBreaks: out = Value::OfInt(d->keepsBreaks ? 1 : 0); return true;
    case kAttrState: out = Value::OfInt(d->state); return true;
    case kAttrWidth: out = Value::OfInt(d->width); return true;
    case kAttrDefaultWidth: out = Value::OfInt(d->defaultWidth); return true;
    case kAttrName: out = Value::OfText(d->name); return true;
    case kAttrExport: out = Value::OfInt(d->id); return true;
    default: return false;
    }
}

}  // namespace qn::adl
