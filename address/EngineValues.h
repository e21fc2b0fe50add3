#pragma once
// Reading the keyed lists the address-book engine answers with.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/SprData.h"

// Element key of a list as a number (fallback when absent or empty).
int IntOf(const CSprData& list, std::int32_t key, int fallback = 0);
// Element key as text ("" when absent or empty); key 0 reads the value itself.
std::u16string TextOf(const CSprData& list, std::int32_t key);
// Elements 1..n as texts.
std::vector<std::u16string> TextsOf(const CSprData& list);
