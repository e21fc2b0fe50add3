#pragma once
// Text put into a message box's lines, whose static texts take a single
// "&" for a mnemonic.
#include <string>
#include <string_view>

// The text with every "&" doubled, so that a name shows as it was typed.
std::wstring DoubleAmpersands(std::wstring_view text);
