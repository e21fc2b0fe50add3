#include "card/SampleSwitchDialog.h"

#include "services/content/ContentLocator.h"
#include "uilib/text/WideString.h"

void CSampleSwitchDialog::OnInit() {
    HWND list = ::GetDlgItem(GetHwnd(), kList);
    m_locator.ListSets(0, m_sets, true);
    std::string current;
    if (!m_locator.SelectCurrentSet(0, current, true))
        current.clear();
    for (std::size_t i = 0; i < m_sets.size(); ++i) {
        const std::wstring text = Cp932ToWide(m_sets[i]);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (m_startPosition < 0 && !current.empty() && m_sets[i] == current)
            m_startPosition = static_cast<int>(i);
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_startPosition), 0);
    ::SetFocus(list);
}

bool CSampleSwitchDialog::OnCommand(int id, int) {
    if (id != IDOK)
        return false;
    OnOK();
    return true;
}

void CSampleSwitchDialog::OnOK() {
    const LRESULT chosen = ::SendDlgItemMessageW(GetHwnd(), kList, LB_GETCURSEL, 0, 0);
    if (chosen < 0 || chosen >= static_cast<LRESULT>(m_sets.size())) {
        End(kNothingChosen);
        return;
    }
    const std::string name = CContentLocator::StripCdSuffix(m_sets[static_cast<std::size_t>(chosen)]);
    std::string set = name;
    m_locator.SetCurrentSet(0, set, false);
    for (int category : kFollowingCategories) {
        set = name;
        if (m_locator.SetExists(category, set))
            m_locator.SetCurrentSet(category, set, false);
    }
    End(chosen == m_startPosition ? IDCANCEL : IDOK);
}
