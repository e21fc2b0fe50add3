#include "address/dialogs/ImportNaviOtherDlg.h"

CImportNaviOtherDlg::CImportNaviOtherDlg(std::vector<std::wstring> labels, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_labels(std::move(labels)) {
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

BOOL CImportNaviOtherDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, kNewBook, kAppend, kAppend);
    HWND list = ::GetDlgItem(m_hWnd, kFormatList);
    for (const std::wstring& label : m_labels)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"ContactXML ファイル"));
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"メールアドレス帳"));
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    HWND help = ::GetDlgItem(m_hWnd, IDHELP);
    ::ShowWindow(help, SW_HIDE);
    ::EnableWindow(help, FALSE);
    return TRUE;
}

void CImportNaviOtherDlg::OnOK() {
    append = ::IsDlgButtonChecked(m_hWnd, kAppend) == BST_CHECKED;
    position = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kFormatList, LB_GETCURSEL, 0, 0));
    if (position < 0)
        position = 0;
    const int listed = static_cast<int>(m_labels.size());
    kind = position == listed ? kContactXml : position > listed ? kMailBook : kListedFormat;
    EndDialog(IDOK);
}
