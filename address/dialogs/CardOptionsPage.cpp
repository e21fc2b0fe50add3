#include "address/dialogs/CardOptionsPage.h"

#include "services/settings/UserSettings.h"

namespace {

struct OptionBit {
    int control;
    int bit;
    bool setWhenChecked;
};
// Two switches are stored the other way round: a set bit turns them off.
constexpr OptionBit kBits[] = {
    {11134, 0x01, true}, {11137, 0x02, true}, {11142, 0x08, false}, {11139, 0x04, true},
    {11140, 0x10, false}, {11141, 0x20, true}, {11143, 0x40, true},
};
constexpr int kPageBits = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40;
constexpr int kBackSideGuide = 11144;

}  // namespace

BOOL CCardOptionsPage::OnInitDialog()
{
    CQxTabbedPage::OnInitDialog();
    const int option = m_settings.GetVozodoOption();
    for (const OptionBit& b : kBits)
        ::CheckDlgButton(m_hWnd, b.control, ((option & b.bit) != 0) == b.setWhenChecked ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kBackSideGuide, m_settings.GetUraSampleView() ? BST_CHECKED : BST_UNCHECKED);
    // Fitting a picture to its frame is kept but not offered.
    ::ShowWindow(::GetDlgItem(m_hWnd, 11137), SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, 11137), FALSE);
    return TRUE;
}

int CCardOptionsPage::Save()
{
    int bits = 0;
    for (const OptionBit& b : kBits)
        if ((::IsDlgButtonChecked(m_hWnd, b.control) == BST_CHECKED) == b.setWhenChecked)
            bits |= b.bit;
    m_settings.SetVozodoOption(kPageBits, bits);
    m_settings.SetUraSampleView(::IsDlgButtonChecked(m_hWnd, kBackSideGuide) == BST_CHECKED ? 1 : 0);
    return m_settings.GetVozodoOption();
}
