#pragma once
// CAddressTabChoice: the 自宅 / 勤務先 / その他 buttons of a card page and
// the drop-down list of the third and later address tabs of the book. The
// page says what a choice does; this keeps the buttons and the list in
// step with a tab and turns their clicks into the tab chosen.
#include <windows.h>

#include <vector>

class CAddressTabChoice {
public:
    struct Ids {
        int home;
        int work;
        int other;
        int list;
    };
    explicit CAddressTabChoice(Ids ids) : m_ids(ids) {}

    // Lists the names of the third and later tabs; with two tabs only
    // "その他" and its list stay hidden. Returns the number of tabs.
    int Build(HWND page);
    // Checks the button of the tab; the list is on for a third or later tab.
    void Show(HWND page, int tab) const;
    bool Owns(int id) const { return id == m_ids.home || id == m_ids.work || id == m_ids.other || id == m_ids.list; }
    // The tab a command of the buttons or the list chose; 0 for none (a
    // list closed by cancel goes back to the tab shown).
    int OnCommand(HWND page, int id, UINT code, int tabShown);

private:
    int ListedTab(HWND page) const;

    Ids m_ids;
    std::vector<int> m_otherTabs;  // the tab of each entry of the list
    bool m_cancelled = false;
};
