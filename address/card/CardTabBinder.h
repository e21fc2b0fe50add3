#pragma once
// CCardTabBinder: keeps a page's controls on the items of one address tab.
// Each tab holds the same roles (postal code, address lines, company,
// contacts …) under its own item ids; switching the tab gives every bound
// control the new tab's id for its role, so that what the page reads and
// commits by control id goes to that tab.
#include <windows.h>

#include <vector>

class CCardTabBinder {
public:
    struct Binding {
        int role;
        int item;  // the control's id now
    };
    // The page's template ids of each role, which are the items of tab.
    CCardTabBinder(std::vector<Binding> bindings, int tab);

    // Renumbers the bound controls of the page to the tab's items. A role
    // the tab does not have (company items of the home tab) keeps its ids.
    void SwitchTab(HWND page, int tab);
    // More controls, given as the items they edit now.
    void Add(const std::vector<Binding>& bindings);
    int Tab() const { return m_tab; }
    // The item a role's control edits now; 0 when the role is not bound.
    int ItemOf(int role) const;
    // The items the bound controls edit now.
    std::vector<int> Items() const;
    // Renumbers the control of one role to another role's item of the tab
    // (a field that shows one of several contact kinds).
    void RebindRole(HWND page, int fromRole, int toRole);

private:
    std::vector<Binding> m_bindings;
    int m_tab;
};
