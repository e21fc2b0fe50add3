/*
 * Moves a page's controls from one set of item ids to another by renumbering the child windows and
 * noting the new id in each binding. The noted id is also how a control is found at the next move,
 * so window and binding change together.
 */
#include "address/card/CardTabBinder.h"

#include "address/card/CardChild.h"
#include "addressbook/Adl.h"

#include <utility>

CCardTabBinder::CCardTabBinder(std::vector<Binding> bindings, int tab) : m_bindings(std::move(bindings)), m_tab(tab) {}

void CCardTabBinder::SwitchTab(HWND page, int tab)
{
    if (tab <= 0)
        return;
    for (Binding& b : m_bindings) {
        const int item = ADL_GetAddrTab2Item(tab, b.role);
        if (item <= 0)
            continue;
        if (item == b.item)
            continue;
        RenumberItemControl(::GetDlgItem(page, b.item), item);
        b.item = item;
    }
    // Taken over even when some roles kept their old ids, since RebindRole looks up its items in
    // this tab.
    m_tab = tab;
}

void CCardTabBinder::Add(const std::vector<Binding>& bindings)
{
    m_bindings.insert(m_bindings.end(), bindings.begin(), bindings.end());
}

int CCardTabBinder::ItemOf(int role) const
{
    for (const Binding& b : m_bindings)
        if (b.role == role)
            return b.item;
    return 0;
}

std::vector<int> CCardTabBinder::Items() const
{
    std::vector<int> items;
    for (const Binding& b : m_bindings)
        if (b.item > 0)
            items.push_back(b.item);
    return items;
}

void CCardTabBinder::RebindRole(HWND page, int fromRole, int toRole)
{
    for (Binding& b : m_bindings) {
        // The first control bound to fromRole is the one moved; if the tab has no item for toRole,
        // the binding stays as it is.
        if (b.role != fromRole)
            continue;
        const int item = ADL_GetAddrTab2Item(m_tab, toRole);
        if (item > 0) {
            RenumberItemControl(::GetDlgItem(page, b.item), item);
            b.item = item;
            b.role = toRole;
        }
        return;
    }
}
