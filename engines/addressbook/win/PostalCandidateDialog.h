#pragma once
// The bulk postal-code entry's question when an address fits several codes:
// the record's name and address over the list of "〒code address" lines;
// OK takes the chosen line, スキップ leaves the record without a code, 中止
// (or Escape, or closing) stops the entry. Made in memory: the engine has no
// resources of its own.
#include <windows.h>

#include <vector>

#include "addressbook/core/BulkEdit.h"

namespace qn::adl {

inline constexpr int kPostalChoiceSkip = -1;
inline constexpr int kPostalChoiceStop = -2;
// The dialog's controls.
enum : int { kPostalChoiceList = 100, kPostalChoiceSkipButton = 101, kPostalChoiceRecord = 102 };

// The index of the chosen candidate, kPostalChoiceSkip or kPostalChoiceStop.
int ChoosePostalCandidate(HWND owner, const AddressData& record, const std::vector<PostalCandidate>& found);

}  // namespace qn::adl
