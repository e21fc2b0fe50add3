/*
 * Converts letter-paper lengths between dialog text and numbers, holding typed values within the
 * row's range.
 */
#include "card/decoration/LengthRowFields.h"

#include <algorithm>

#include "card/NumericPlacement.h"
#include "uilib/dialog/DialogItemText.h"

void ShowLengthRow(HWND dialog, const LengthRowIds& ids, const decoration::LengthRow& row, bool withField) {
    if (withField)
        ::SetDlgItemTextW(dialog, ids.field, CNumericPlacement::Text(row.value, false).c_str());
    ::SetDlgItemTextW(dialog, ids.minimum, CNumericPlacement::Text(row.minimum, false).c_str());
    ::SetDlgItemTextW(dialog, ids.maximum, CNumericPlacement::Text(row.maximum, false).c_str());
}

bool ReadLengthRow(HWND dialog, const LengthRowIds& ids, const decoration::LengthRow& row, std::int32_t& out) {
    std::int32_t typed = 0;
    if (!CNumericPlacement::ValueOf(DialogItemText(dialog, ids.field), false, row.value, typed))
        return false;
    // std::clamp needs an upper bound no lower than the lower one, so a range of 10 to 5 is
    // treated as 10 to 10. Text without a number leaves out untouched.
    out = std::clamp(typed, row.minimum, std::max(row.minimum, row.maximum));
    return out != row.value;
}
