/*
 * Asks where an old book's address information goes and turns the radio buttons and the automatic
 * box into one number, which stays 0 unless OK is pressed.
 */
#include "address/dialogs/AddrInfoConvertDlg.h"

#include "address/dialogs/OldBookConversion.h"

CAddrInfoConvertDlg::CAddrInfoConvertDlg(CFwWnd* parent) : CQxDialog(kTemplateId, parent)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

BOOL CAddrInfoConvertDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // Clears the shared error value, so none from an earlier conversion is left.
    OldBookConversionError() = 0;
    m_code = 0;
    ::CheckRadioButton(m_hWnd, kHome, kBoth, kHome);
    return TRUE;
}

void CAddrInfoConvertDlg::OnOK()
{
    RunGuarded(*this, [&] {
        int place = 1;
        if (::IsDlgButtonChecked(m_hWnd, kOffice) == BST_CHECKED)
            place = 2;
        else if (::IsDlgButtonChecked(m_hWnd, kBoth) == BST_CHECKED)
            place = 3;
        // Office is 2; with the automatic box ticked it becomes 2 + 3 = 5.
        m_code = place + (::IsDlgButtonChecked(m_hWnd, kAutomatic) == BST_CHECKED ? 3 : 0);
        EndDialog(IDOK);
    });
}

void CAddrInfoConvertDlg::OnCancel()
{
    m_code = 0;
    CQxDialog::OnCancel();
}
