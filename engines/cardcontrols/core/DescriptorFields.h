#pragma once
// The small text format the embedded-control frames keep their settings in:
// the control's ProgID on the first line, then one "Key=value" per line.
// The text comes from card files, so every reader is bounded and tolerant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn::ctl {

// ASCII letters compared without case.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
// The lines after the ProgID when the descriptor is of that control (the
// ProgID compared without case and ending the first line); nothing else.
std::optional<std::u16string_view> DescriptorBody(std::u16string_view descriptor, std::u16string_view progId);
// Takes the next line off the front of the body.
std::u16string_view NextDescriptorLine(std::u16string_view& body);

// A decimal number of at most six digits; nothing for anything else (no
// overflow on long digit runs).
std::optional<std::int32_t> SmallNumber(std::u16string_view text);
// The same, optionally after a "-".
std::optional<std::int32_t> SmallSignedNumber(std::u16string_view text);
std::u16string NumberText(std::int32_t value);

// Free text on one line: "\" written "\\", line feed "\n", return "\r".
std::u16string EscapeLine(std::u16string_view text);
std::u16string UnescapeLine(std::u16string_view text);

}  // namespace qn::ctl
