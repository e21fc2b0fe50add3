#pragma once
// A length of the letter-paper pages in a dialog: the field in millimetres
// with one decimal and the two labels of its range.
#include <windows.h>

#include <cstdint>

#include "card/decoration/core/LetterPaperRows.h"

struct LengthRowIds {
    int field, minimum, maximum;
};

// The range into the labels; the value into the field too unless typing is going on there.
void ShowLengthRow(HWND dialog, const LengthRowIds& ids, const decoration::LengthRow& row, bool withField);
// The field's value held within the row's range; false when the field holds
// no number or the value it showed.
bool ReadLengthRow(HWND dialog, const LengthRowIds& ids, const decoration::LengthRow& row, std::int32_t& out);
