/*
 * Moves the backup settings between the user settings and the page's controls: OnInitDialog shows
 * them and Save writes them back. Both walk the same switch table, so a check box added there is
 * loaded and saved alike.
 */
#include "address/dialogs/BackupOptionsPage.h"

#include <algorithm>

#include "services/settings/UserSettings.h"

namespace {

// Ties a check box id to the getter and setter of its setting, through member pointers applied to
// m_settings.
struct BackupSwitch {
    int control;
    int (CUserSettings::*get)() const;
    bool (CUserSettings::*set)(int);
};
constexpr BackupSwitch kBackupSwitches[] = {
    {10455, &CUserSettings::GetVozodoBackUp, &CUserSettings::SetVozodoBackUp},
    {10456, &CUserSettings::GetAdrBackUp, &CUserSettings::SetAdrBackUp},
    {10457, &CUserSettings::GetVozodoAutoBackUp, &CUserSettings::SetVozodoAutoBackUp},
    {10458, &CUserSettings::GetAdrAutoBackUp, &CUserSettings::SetAdrAutoBackUp},
    {10461, &CUserSettings::GetBackupConfirm, &CUserSettings::SetBackupConfirm},
};

// Text that is not a number gives the fallback, and a number is clamped: in Save an idle time of 2
// becomes 3, while an empty box keeps the stored value.
int ReadNumber(HWND page, int control, int low, int high, int fallback)
{
    BOOL ok = FALSE;
    const UINT value = ::GetDlgItemInt(page, control, &ok, FALSE);
    return ok ? std::clamp(static_cast<int>(value), low, high) : fallback;
}

}  // namespace

BOOL CBackupOptionsPage::OnInitDialog()
{
    CQxTabbedPage::OnInitDialog();
    for (const BackupSwitch& s : kBackupSwitches)
        ::CheckDlgButton(m_hWnd, s.control, (m_settings.*s.get)() ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemInt(m_hWnd, kInterval, static_cast<UINT>(m_settings.GetBackupInterval()), FALSE);
    ::SetDlgItemInt(m_hWnd, kIdle, static_cast<UINT>(m_settings.GetBackupIdle()), FALSE);
    return TRUE;
}

void CBackupOptionsPage::Save()
{
    for (const BackupSwitch& s : kBackupSwitches)
        (m_settings.*s.set)(::IsDlgButtonChecked(m_hWnd, s.control) == BST_CHECKED ? 1 : 0);
    m_settings.SetBackupInterval(ReadNumber(m_hWnd, kInterval, 0, 120, m_settings.GetBackupInterval()));
    m_settings.SetBackupIdle(ReadNumber(m_hWnd, kIdle, 3, 120, m_settings.GetBackupIdle()));
}
