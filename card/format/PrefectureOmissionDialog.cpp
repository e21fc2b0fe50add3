/*
 * Shows three bits of the caller's word as check boxes and changes that word, held by reference,
 * when OK is pressed.
 */
#include "card/format/PrefectureOmissionDialog.h"

#include "card/format/FormatPage.h"

bool CPrefectureOmissionDialog::OnInit() {
    for (int i = 0; i < 3; ++i)
        Check(m_window, kBoxes[i], (m_flags & kBits[i]) != 0);
    return true;
}

void CPrefectureOmissionDialog::OnOk() {
    for (int i = 0; i < 3; ++i) {
        if (Checked(m_window, kBoxes[i]))
            m_flags |= kBits[i];
        else
            m_flags &= ~kBits[i];
    }
    Finish(IDOK);
}
