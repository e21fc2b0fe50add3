#include "card/format/AddresseeItemPage.h"

namespace {

constexpr std::int32_t kAddress2Values[3] = {3, 0, 2};
constexpr std::int32_t kTitleValues[3] = {1, 2, 3};

// Where the value (a stored value, or a control id) stands in the group; -1 for nowhere.
int IndexOf(const std::int32_t (&values)[3], std::int32_t value) {
    for (int i = 0; i < 3; ++i)
        if (values[i] == value)
            return i;
    return -1;
}

int CheckedIndex(HWND page, const int (&ids)[3]) {
    for (int i = 0; i < 3; ++i)
        if (Checked(page, ids[i]))
            return i;
    return -1;
}

void ShowGroup(HWND page, const int (&ids)[3], int index) {
    for (int i = 0; i < 3; ++i)
        Check(page, ids[i], i == index);
}

std::int32_t Number(HWND page, int id) {
    return static_cast<std::int32_t>(::GetDlgItemInt(page, id, nullptr, FALSE));
}

}  // namespace

void CAddresseeItemPage::Refresh() {
    if (!m_window)
        return;
    const PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    m_refreshing = true;
    ShowGroup(m_window, kAddress2, IndexOf(kAddress2Values, r.address2Start));
    ShowGroup(m_window, kTitle, IndexOf(kTitleValues, r.titlePosition));
    ::SetDlgItemInt(m_window, kAddress2Indent, static_cast<UINT>(r.address2Indent), FALSE);
    ::SetDlgItemInt(m_window, kDepartmentIndent, static_cast<UINT>(r.departmentIndent), FALSE);
    ::SetDlgItemInt(m_window, kDepartmentStep, static_cast<UINT>(r.departmentStep), FALSE);
    ::SetDlgItemInt(m_window, kTitleThreshold, static_cast<UINT>(r.titleThreshold), FALSE);
    EnableNumbers();
    m_refreshing = false;
}

void CAddresseeItemPage::EnableNumbers() {
    ::EnableWindow(::GetDlgItem(m_window, kAddress2Indent), Checked(m_window, kAddress2[2]));
    ::EnableWindow(::GetDlgItem(m_window, kTitleThreshold), Checked(m_window, kTitle[2]));
}

void CAddresseeItemPage::OnCommand(int id, int code) {
    if (id == IDOK || id == IDCANCEL) {
        if (id == IDOK)
            m_owner.OnPageOk();
        else
            m_owner.OnPageCancel();
        return;
    }
    if (m_refreshing)
        return;
    PcxAreaRecord& r = m_owner.WorkingLayout().layout;
    const bool number = code == EN_CHANGE;
    const bool clicked = code == BN_CLICKED;
    // A group's buttons and its number are written together.
    if ((clicked && IndexOf(kAddress2, id) >= 0) ||
        (number && id == kAddress2Indent)) {
        const int index = CheckedIndex(m_window, kAddress2);
        if (index < 0)
            return;
        r.address2Start = kAddress2Values[index];
        r.address2Indent = Number(m_window, kAddress2Indent);
    } else if (number && (id == kDepartmentIndent || id == kDepartmentStep)) {
        r.departmentIndent = Number(m_window, kDepartmentIndent);
        r.departmentStep = Number(m_window, kDepartmentStep);
    } else if ((clicked && IndexOf(kTitle, id) >= 0) ||
               (number && id == kTitleThreshold)) {
        const int index = CheckedIndex(m_window, kTitle);
        if (index < 0)
            return;
        r.titlePosition = kTitleValues[index];
        r.titleThreshold = Number(m_window, kTitleThreshold);
    } else {
        return;
    }
    EnableNumbers();
    m_owner.LayoutChanged();
}
