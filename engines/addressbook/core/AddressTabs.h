#pragma once
// The address tabs of a book (home 11, work 12, and up to three more): their
// names, whether they carry company items, and the item definitions and
// record values that follow from them.
#include <string>
#include <vector>

#include "addressbook/core/ItemTable.h"
#include "addressbook/core/RecordStore.h"

namespace qn::adl {

struct AddrTab {
    int id = 0;
    std::u16string name;
    bool company = false;
};

class AddressTabs {
public:
    // A new book's home and work tabs; the addressee's marks follow.
    void reset(ItemTable& items);
    // Tabs read from a file (checked by the reader).
    void load(std::vector<AddrTab> tabs, ItemTable& items);
    const std::vector<AddrTab>& list() const { return tabs_; }

    const AddrTab* find(int tab) const;
    AddrTab* find(int tab);
    std::vector<int> ids() const;
    // The tab a new record is addressed to: work when `preferWork` and the
    // book has it, else home.
    int defaultTab(bool preferWork) const { return preferWork && find(12) ? 12 : 11; }
    // The tab whose name a text is; 0 none.
    int tabNamed(const std::u16string& name) const;

    // The calls below answer 0 or a failure code.
    // A new name also renames the tab's items.
    uint32_t rename(int tab, const std::u16string& name, ItemTable& items);
    uint32_t add(int tab, const std::u16string& name, bool company, ItemTable& items);
    // Removes a tab with its items and values; its records are addressed to `fallback`.
    uint32_t remove(int tab, int fallback, ItemTable& items, RecordStore& records);
    uint32_t addCompanyItems(int tab, ItemTable& items);
    uint32_t removeCompanyItems(int tab, ItemTable& items, RecordStore& records);
    // The items deleting a tab (what 2) or its company items (what 3) would clear.
    uint32_t itemsCleared(int what, int tab, const ItemTable& items, std::vector<int>& out) const;

    bool hasCompany(int tab) const;
    // The item of a tab for a role when the book has it; 0 otherwise.
    int item(int tab, int role, const ItemTable& items) const;

private:
    // The addressee item offers the tab names as its marks.
    void refreshAddresseeMarks(ItemTable& items) const;

    std::vector<AddrTab> tabs_;
};

}  // namespace qn::adl
