#pragma once
// The phone exchange-code change list "QNTELHYP" as installed with the
// dictionaries (the folder registered as "QNDIC", else beside the program),
// and a number brought up to date with the changes already in effect.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "address/assist/core/CodeChangeRules.h"

inline constexpr unsigned long kNoCodeChangeFolder = 0x0F801162;
inline constexpr unsigned long kNoCodeChangeFile = 0x0F801163;

std::filesystem::path CodeChangeListFile();

// Reads the list (with inEffectOnly, the rules whose date has come). A
// missing folder or file is told to the user. False unless the whole file
// was read.
bool LoadCodeChangeList(std::vector<qn::assist::CodeChangeRule>& rules, bool inEffectOnly);

// The number after the first change in effect that fits it; false (and
// changed empty) when none does or the list cannot be read.
bool GetChangedNumber(std::u16string_view number, std::u16string& changed);
