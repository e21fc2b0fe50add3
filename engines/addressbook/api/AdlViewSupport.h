#pragma once
// Reading the condition lists of the view calls.
#include <cstdint>
#include <string>

#include "addressbook/api/AdlApiSupport.h"

namespace qn::adl::api {

int IntAt(const CSprData& list, std::int32_t key, int fallback = 0);
std::u16string TextAt(const CSprData& list, std::int32_t key);
// Whether element key is missing or holds no value.
bool EmptyAt(const CSprData& list, std::int32_t key);
// Folding from the 22-key option list (keys 12 case, 13 width, 14 kana; 1 ignores the difference).
unsigned FoldOptions(int useOptions, const CSprData& options);

}  // namespace qn::adl::api
