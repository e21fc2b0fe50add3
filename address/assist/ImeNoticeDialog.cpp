/*
 * Runs the notice through ShowRunNotice, lending it a flag that lives until exit.
 */
#include "address/assist/ImeNoticeDialog.h"

#include "address/assist/RunNotice.h"

bool CImeNoticeDialog::s_doNotShow = false;

INT_PTR CImeNoticeDialog::Show(HWND owner) {
    return ShowRunNotice(owner, {kTemplateId, kIcon, kDoNotShow, &s_doNotShow, {}});
}
