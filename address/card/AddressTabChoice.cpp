#include "address/card/AddressTabChoice.h"

#include <algorithm>
#include <string>

#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

int CAddressTabChoice::Build(HWND page)
{
    const std::vector<int> tabs = BookAddressTabs();
    const int count = static_cast<int>(tabs.size());
    HWND list = ::GetDlgItem(page, m_ids.list);
    if (!list)
        return count;
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    m_otherTabs.clear();
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (size_t i = 2; i < tabs.size(); ++i) {
        const int tab = tabs[i];
        CSprString name;
        if (ADL_GetAddrTab2Name(tab, name) != 0)
            break;
        m_otherTabs.push_back(tab);
        const std::u16string text = name.Str();
        const std::wstring wide(text.begin(), text.end());
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    ::SendMessageW(list, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + 2 * ::GetSystemMetrics(SM_CYBORDER) + 2), 0);
    ::SendMessageW(list, CB_SETCURSEL, 0, 0);
    const bool others = count > 2;
    for (int id : {m_ids.other, m_ids.list}) {
        HWND control = ::GetDlgItem(page, id);
        ::ShowWindow(control, others ? SW_SHOWNA : SW_HIDE);
        if (!others)
            ::EnableWindow(control, FALSE);
    }
    if (others)
        ::EnableWindow(::GetDlgItem(page, m_ids.other), TRUE);
    return count;
}

void CAddressTabChoice::Show(HWND page, int tab) const
{
    const auto check = [&](int id, bool on) {
        ::SendDlgItemMessageW(page, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    check(m_ids.home, tab == kTabHome);
    check(m_ids.work, tab == kTabWork);
    const bool other = tab != kTabHome && tab != kTabWork;
    check(m_ids.other, other);
    HWND list = ::GetDlgItem(page, m_ids.list);
    ::EnableWindow(list, other && ::IsWindowVisible(list));
    for (size_t i = 0; other && i < m_otherTabs.size(); ++i)
        if (m_otherTabs[i] == tab)
            ::SendMessageW(list, CB_SETCURSEL, i, 0);
}

int CAddressTabChoice::ListedTab(HWND page) const
{
    const LRESULT listed = ::SendDlgItemMessageW(page, m_ids.list, CB_GETCURSEL, 0, 0);
    return listed >= 0 && static_cast<size_t>(listed) < m_otherTabs.size() ? m_otherTabs[static_cast<size_t>(listed)]
                                                                            : 0;
}

int CAddressTabChoice::OnCommand(HWND page, int id, UINT code, int tabShown)
{
    if (id == m_ids.home || id == m_ids.work || id == m_ids.other) {
        if (code != BN_CLICKED)
            return 0;
        if (id == m_ids.home)
            return kTabHome;
        if (id == m_ids.work)
            return kTabWork;
        return ListedTab(page);
    }
    if (id != m_ids.list)
        return 0;
    switch (code) {
    case CBN_SELENDOK:
        return ListedTab(page);
    case CBN_SELENDCANCEL:
        m_cancelled = true;
        return 0;
    case CBN_CLOSEUP:
        if (m_cancelled && ListedTab(page) != tabShown)
            Show(page, tabShown);
        m_cancelled = false;
        return 0;
    default:
        return 0;
    }
}
