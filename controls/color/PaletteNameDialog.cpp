/*
 * Asks for a palette name and closes on OK only when the name is not empty, has at most 32
 * characters and is not among the existing ones. The caller sets the start name and the list
 * before showing it and reads Name afterwards; a refused OK leaves the stored name as it was.
 */
#include "controls/color/PaletteNameDialog.h"

#include <algorithm>

#include "controls/color/ColorControlProxy.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "uilib/dialog/QxMessageBox.h"

CPaletteNameDialog::CPaletteNameDialog(CFwWnd* parent) : CQxDialog(kTemplateId, parent) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CPaletteNameDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    CItemProxy<CQNEditTextProxy> edit(m_hWnd, kEdit);
    // One character over the maximum can be typed, so OnOK can tell a 33-character name from a
    // full one of 32.
    edit.SetLimitText(kMaxLength + 1);
    edit.SetText(m_name.substr(0, kMaxLength).c_str());
    StayInEdit();
    // FALSE keeps the focus StayInEdit has set; TRUE would let the dialog manager choose the
    // control.
    return FALSE;
}

void CPaletteNameDialog::StayInEdit() {
    CItemProxy<CQNEditTextProxy> edit(m_hWnd, kEdit);
    // Everything is selected, so the next key typed replaces the refused name.
    edit.SetSel(0, -1);
    ::SetFocus(edit.m_hWnd);
}

void CPaletteNameDialog::OnOK() {
    const std::wstring name = CItemProxy<CQNEditTextProxy>(m_hWnd, kEdit).GetTextString();
    if (name.empty()) {
        ShowErrorCode(kNameEmpty);
    } else if (name.size() > static_cast<std::size_t>(kMaxLength)) {
        // Refused without a word: the field shows where the name ends.
    } else if (std::find(m_existing.begin(), m_existing.end(), name) != m_existing.end()) {
        ShowErrorCode(kNameUsed);
    } else {
        m_name = name;
        CQxDialog::OnOK();
        return;
    }
    StayInEdit();
}
