#pragma once
// CCardPersonSwitch: lets one set of personal controls on a card page show
// the main person or one of the joint persons. The controls are renumbered
// to the chosen person's item ids, so that everything the page reads,
// writes and commits by control id goes to that person's items.
#include <windows.h>

class CCardChild;

class CCardPersonSwitch {
public:
    static constexpr int kAgeControl = 16785;

    // The page's controls; name, honorific and toggle may be null.
    void Attach(CCardChild* page, int person, HWND name, HWND honorific, HWND toggle);
    void SwitchTo(int person);
    // Shows the person's items of a record.
    void Load(int rid);
    void ShowAge();
    int Person() const { return m_person; }

private:
    void ShowItem(int rid, int item);

    CCardChild* m_page = nullptr;
    HWND m_name = nullptr;
    HWND m_honorific = nullptr;
    HWND m_toggle = nullptr;
    int m_person = 0;
    int m_rid = 0;
};
