#include "address/dialogs/NameEntryDlg.h"

#include <algorithm>

#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

CNameEntryDlg::CNameEntryDlg(UINT templateId, std::wstring name, std::vector<std::wstring> existing,
                             std::wstring kindWord, std::size_t maxChars, CFwWnd* parent)
    : CQxDialog(templateId, parent), m_name(std::move(name)), m_existing(std::move(existing)),
      m_kindWord(std::move(kindWord)), m_maxChars(maxChars)
{
}

BOOL CNameEntryDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    if (!m_caption.empty())
        ::SetWindowTextW(m_hWnd, m_caption.c_str());
    ::SetDlgItemTextW(m_hWnd, kNameEdit, m_name.c_str());
    return TRUE;
}

void CNameEntryDlg::OnOK()
{
    HWND edit = ::GetDlgItem(m_hWnd, kNameEdit);
    std::wstring name(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    name.resize(static_cast<std::size_t>(::GetWindowTextW(edit, name.data(), static_cast<int>(name.size()))));
    const QxMessageInsert kind[] = {{CString("PLACE01"), CString(WideToCp932(m_kindWord).c_str())}};
    if (name.empty()) {
        ShowErrorCode(kEmptyName, kind);
        ::SetFocus(edit);
        return;
    }
    // Counted in UTF-16 units, as the lists count them; a pair is never split.
    if (name.size() > m_maxChars) {
        std::size_t cut = m_maxChars;
        if (cut > 0 && name[cut - 1] >= 0xD800 && name[cut - 1] <= 0xDBFF)
            --cut;
        name.resize(cut);
    }
    if (std::find(m_existing.begin(), m_existing.end(), name) != m_existing.end()) {
        ShowErrorCode(kNameTaken, kind);
        ::SetFocus(edit);
        return;
    }
    m_name = name;
    EndDialog(IDOK);
}
