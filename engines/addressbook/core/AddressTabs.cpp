#include "addressbook/core/AddressTabs.h"

#include <algorithm>

namespace qn::adl {

namespace {

// Removes item definitions and their values from every record.
void DropItems(const std::vector<int>& ids, ItemTable& items, RecordStore& records)
{
    for (int32_t rid : records.order()) {
        Record* r = records.find(rid);
        for (int id : ids) r->setItem(id, Value{});
    }
    for (int id : ids) items.remove(id);
}

bool IsCompanyRole(int role) { return role >= kRoleCompany && role <= kRoleTitle; }

}  // namespace

void AddressTabs::reset(ItemTable& items)
{
    tabs_ = {{11, u"自宅", false}, {12, u"勤務先", true}};
    refreshAddresseeMarks(items);
}

void AddressTabs::load(std::vector<AddrTab> tabs, ItemTable& items)
{
    tabs_ = std::move(tabs);
    refreshAddresseeMarks(items);
}

const AddrTab* AddressTabs::find(int tab) const
{
    for (const AddrTab& t : tabs_)
        if (t.id == tab) return &t;
    return nullptr;
}

AddrTab* AddressTabs::find(int tab)
{
    return const_cast<AddrTab*>(static_cast<const AddressTabs*>(this)->find(tab));
}

std::vector<int> AddressTabs::ids() const
{
    std::vector<int> ids;
    for (const AddrTab& t : tabs_) ids.push_back(t.id);
    return ids;
}

int AddressTabs::tabNamed(const std::u16string& name) const
{
    int tab = 0;
    for (const AddrTab& t : tabs_)
        if (t.name == name) tab = t.id;
    return tab;
}

void AddressTabs::refreshAddresseeMarks(ItemTable& items) const
{
    ItemDef* d = items.find(kItemAddressee);
    d->marks.clear();
    for (const AddrTab& t : tabs_) d->marks.push_back(t.name);
}

uint32_t AddressTabs::rename(int tab, const std::u16string& name, ItemTable& items)
{
    AddrTab* t = find(tab);
    if (!t || name.empty()) return kErrGeneral;
    t->name = name;
    for (int id : items.columns()) {
        ItemDef* d = items.find(id);
        if (d->tab == tab) d->name = d->defaultName = TabItemName(tab, name, *d);
    }
    refreshAddresseeMarks(items);
    return 0;
}

uint32_t AddressTabs::add(int tab, const std::u16string& name, bool company, ItemTable& items)
{
    if (tab < 13 || tab > kLastTab || find(tab) || name.empty()) return kErrGeneral;
    tabs_.push_back({tab, name, company});
    std::sort(tabs_.begin(), tabs_.end(), [](const AddrTab& a, const AddrTab& b) { return a.id < b.id; });
    for (ItemDef& d : TabItemDefs(tab, name, company)) items.add(std::move(d));
    refreshAddresseeMarks(items);
    return 0;
}

uint32_t AddressTabs::remove(int tab, int fallback, ItemTable& items, RecordStore& records)
{
    if (tab < 13 || !find(tab)) return kErrGeneral;
    std::vector<int> ids;
    for (int id : items.columns())
        if (items.find(id)->tab == tab) ids.push_back(id);
    for (int32_t rid : records.order())
        if (Record* r = records.find(rid); r->tab == tab) r->tab = fallback;
    DropItems(ids, items, records);
    tabs_.erase(std::find_if(tabs_.begin(), tabs_.end(), [&](const AddrTab& t) { return t.id == tab; }));
    refreshAddresseeMarks(items);
    return 0;
}

uint32_t AddressTabs::addCompanyItems(int tab, ItemTable& items)
{
    AddrTab* t = find(tab);
    if (!t || tab == 11 || t->company) return kErrGeneral;
    t->company = true;
    for (ItemDef& d : TabItemDefs(tab, t->name, true))
        if (IsCompanyRole(d.role)) items.add(std::move(d));
    return 0;
}

uint32_t AddressTabs::removeCompanyItems(int tab, ItemTable& items, RecordStore& records)
{
    AddrTab* t = find(tab);
    if (!t || !t->company) return kErrGeneral;
    t->company = false;
    DropItems({TabItemForRole(tab, kRoleCompany), TabItemForRole(tab, kRoleDepartment1),
               TabItemForRole(tab, kRoleDepartment2), TabItemForRole(tab, kRoleTitle)},
              items, records);
    return 0;
}

uint32_t AddressTabs::itemsCleared(int what, int tab, const ItemTable& items, std::vector<int>& out) const
{
    const AddrTab* t = find(tab);
    if (!t || (what == 2 && tab < 13) || (what == 3 && !t->company)) return kErrGeneral;
    out.clear();
    for (int id : items.columns()) {
        const ItemDef* d = items.find(id);
        if (d->tab == tab && (what == 2 || IsCompanyRole(d->role))) out.push_back(id);
    }
    return 0;
}

bool AddressTabs::hasCompany(int tab) const
{
    const AddrTab* t = find(tab);
    return t && t->company;
}

int AddressTabs::item(int tab, int role, const ItemTable& items) const
{
    if (!find(tab)) return 0;
    const int id = TabItemForRole(tab, role);
    return id != 0 && items.find(id) ? id : 0;
}

}  // namespace qn::adl
