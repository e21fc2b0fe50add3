/*
 * Shows nine box lengths in edit fields and reads them back on request. OnInit and the standard
 * button both pass a record to ShowValues, and ReadValues does the reverse. On the sender page
 * both turn the y value over with the owner's face height, so the two formulas must stay inverse
 * to each other.
 */
#include "card/format/PostalBoxPositionPage.h"

#include "uilib/dialog/QxMessageBox.h"

namespace {

std::wstring FieldText(HWND page, int id) {
    wchar_t text[64] = {};
    ::GetDlgItemTextW(page, id, text, 64);
    return text;
}

}  // namespace

std::int32_t CBoxPositionPage::FaceHeight() const {
    const RECT face = m_owner->CardFace();
    return face.bottom - face.top;
}

void CBoxPositionPage::OnInit() {
    ::CheckDlgButton(m_window, kDetailed, Detailed() ? BST_CHECKED : BST_UNCHECKED);
    for (int id : kFields)
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, 8, 0);
    if (m_owner)
        ShowValues(m_owner->StartPositions(m_side));
}

void CBoxPositionPage::ShowValues(const BoxPositions& values) {
    // Setting a field's text sends EN_CHANGE back to OnCommand at once; the flag keeps that from
    // marking the page as changed.
    m_filling = true;
    for (int i = 0; i < BoxPositions::kCount; ++i) {
        std::int32_t shown = values.values[i];
        // The sender's boxes are placed from the bottom edge of the card.
        if (i == 1 && m_side == kSenderBoxes)
            shown = FaceHeight() - values.values[1] - values.values[2];
        ::SetDlgItemTextW(m_window, kFields[i], FormatBoxLength(shown).c_str());
    }
    m_filling = false;
}

bool CBoxPositionPage::ReadValues(BoxPositions& out) const {
    for (int i = 0; i < BoxPositions::kCount; ++i)
        if (!ParseBoxLength(FieldText(m_window, kFields[i]), out.values[i]))
            return false;
    // Turned back only after the loop, since it needs both y and height: shown 1700 with height
    // 800 on a 14800 face gives y 12300, which ShowValues shows as 1700 again.
    if (m_side == kSenderBoxes)
        out.values[1] = FaceHeight() - (out.values[1] + out.values[2]);
    return true;
}

void CBoxPositionPage::Refresh() {
    // Hidden lengths keep their values: the dialog still reads all nine.
    const int show = Detailed() ? SW_SHOW : SW_HIDE;
    // Starts at 2 because x and y stay visible in either mode.
    for (int i = 2; i < BoxPositions::kCount; ++i)
        for (int id : {kFields[i], kUnits[i], kFirstTitle + i})
            ::ShowWindow(::GetDlgItem(m_window, id), show);
}

void CBoxPositionPage::OnCommand(int id, int code) {
    if (id == IDOK || id == IDCANCEL) {
        ::SendMessageW(::GetParent(m_window), WM_COMMAND, static_cast<WPARAM>(id), 0);
        return;
    }
    if (id == kDetailed && code == BN_CLICKED) {
        m_profile.detailed = ::IsDlgButtonChecked(m_window, kDetailed) == BST_CHECKED ? 1 : 0;
        Refresh();
        ::InvalidateRect(m_window, nullptr, TRUE);
        return;
    }
    if (id == kStandard && code == BN_CLICKED) {
        BoxPositions defaults;
        if (!m_owner)
            ShowMessageCode(kNoOwner);
        else if (!m_owner->DefaultPositions(m_side, defaults))
            return;
        else {
            ShowValues(defaults);
            // Set by hand, because ShowValues suppresses the change notices of the fields it
            // fills.
            m_changed = true;
        }
        return;
    }
    if (code == EN_CHANGE && !m_filling)
        for (int field : kFields)
            if (field == id)
                m_changed = true;
}
