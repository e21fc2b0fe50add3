/*
 * Decides whether a typed name calls for the tip and shows it, sharing one do-not-show flag across
 * the whole process.
 */
#include "address/assist/NameSpacingTipDialog.h"

#include "address/assist/RunNotice.h"

bool CNameSpacingTipDialog::s_doNotShow = false;

bool CNameSpacingTipDialog::ShouldSkip(std::u16string_view name) {
    return s_doNotShow || name.empty() || name.find_first_of(u" \u3000") != std::u16string_view::npos;
}

INT_PTR CNameSpacingTipDialog::Show(HWND owner) {
    return ShowRunNotice(owner, {kTemplateId, kIcon, kDoNotShow, &s_doNotShow, {}});
}
