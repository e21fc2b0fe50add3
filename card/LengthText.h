#pragma once
// Lengths in 0.01 mm as the card's pages and paper screens show and read
// them.
#include <cstdint>
#include <string>

// Lengths as the pages show them: millimetres with one decimal, or two when
// the length needs them ("44.3", "18.75").
std::wstring FormatBoxLength(std::int32_t value);
// False for anything but a plain decimal number with at most two decimals
// (full-width digits too).
bool ParseBoxLength(const std::wstring& text, std::int32_t& value);
