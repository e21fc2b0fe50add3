/*
 * Two modal dialogs that edit one long text each, a title or a header or footer. Each takes a copy
 * of the text, shows it in a length-limited field and reads the field back only on OK, so after a
 * cancel Text() still gives the text passed in.
 */
#include "print/ListPrintTitleInputDlgs.h"

#include "print/core/ListPrintTexts.h"
#include "uilib/dialog/DialogItemText.h"
#include "uilib/text/WideString.h"

CTitleInputDlg::CTitleInputDlg(std::wstring text, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_text(std::move(text))
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CTitleInputDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    ::SendDlgItemMessageW(m_hWnd, kText, EM_LIMITTEXT, kMaxChars, 0);
    ::SetDlgItemTextW(m_hWnd, kText, m_text.c_str());
    return TRUE;
}

void CTitleInputDlg::OnOK()
{
    // Read before the base class ends the dialog, while the field still exists.
    m_text = DialogItemText(m_hWnd, kText);
    CQxDialog::OnOK();
}

CHeaderInputDlg::CHeaderInputDlg(std::wstring text, bool footer, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_text(std::move(text)), m_footer(footer)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CHeaderInputDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // One template serves both uses; only the footer replaces its caption and label.
    if (m_footer) {
        ::SetWindowTextW(m_hWnd, L"フッタ入力");
        ::SetDlgItemTextW(m_hWnd, kLabel, L"フッタ(&S)");
    }
    ::SetWindowContextHelpId(m_hWnd, HelpId());
    ::SendDlgItemMessageW(m_hWnd, kText, EM_LIMITTEXT, kMaxChars, 0);
    ::SetDlgItemTextW(m_hWnd, kText, m_text.c_str());
    return TRUE;
}

void CHeaderInputDlg::AppendCode(int item)
{
    // Works on the field and not on m_text, so what the user has typed since opening is kept.
    const std::wstring text = WideOf(WithHeaderCode(U16Of(DialogItemText(m_hWnd, kText)), item, kMaxChars));
    ::SetDlgItemTextW(m_hWnd, kText, text.c_str());
}

BOOL CHeaderInputDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kCodes && HIWORD(wParam) == BN_CLICKED) {
        HMENU menu = ::CreatePopupMenu();
        if (!menu)
            return TRUE;
        // Ids start at 1 because TrackPopupMenu returns 0 when nothing is chosen; the third entry
        // has id 3 and reaches AppendCode as 2.
        for (int i = 0; i < 4; ++i)
            ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), WideOf(kHeaderCodeItems[i]).c_str());
        RECT button{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, kCodes), &button);
        const int chosen = static_cast<int>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN,
                                                             button.left, button.bottom, 0, m_hWnd, nullptr));
        ::DestroyMenu(menu);
        if (chosen > 0)
            AppendCode(chosen - 1);
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CHeaderInputDlg::OnOK()
{
    m_text = DialogItemText(m_hWnd, kText);
    CQxDialog::OnOK();
}
