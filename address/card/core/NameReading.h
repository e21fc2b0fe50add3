#pragma once
// The reading (フリガナ) that follows a name as it is typed. The list's
// editor and the card's name field hand every reading their input gives
// (the input method's result, a chosen name candidate) to one place: it is
// added to the reading so far and becomes the pending reading that the
// name's next write takes along, where the book fills readings in.
#include <optional>
#include <string>
#include <string_view>

// Whether the book fills readings in from the names typed (its option).
bool BookFillsReadings();

// soFar followed by reading (an input method's "?" taken out with the
// character it could not read) is made the pending reading; a null reading
// (the name was emptied or typed over) starts the reading afresh, empty.
// The whole reading now; nothing, and nothing pending, where the book does
// not fill readings in.
std::optional<std::u16string> PendNameReading(std::u16string_view soFar, const char16_t* reading);
