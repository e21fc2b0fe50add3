#pragma once
// The personal-name popup's question to the name dictionary: surnames or
// given names, and the reading as the dictionary's key.
#include <cstdint>
#include <string>
#include <string_view>

#include "address/assist/core/NameDictionary.h"

namespace qn::assist {

// The main name field (field value not 0) offers surnames until text stands
// before the caret, then given names; the joint-name fields only given names.
NameKind NameKindFor(std::int32_t fieldValue, bool prefixHasText);

// An input method's "?" (a character it could not read) goes with the
// character before it; a "?" at the start goes alone.
std::u16string WithoutUnreadMarks(std::u16string_view reading);

// The key of a reading: an input method's "?" (a character it could not
// read) goes with the character before it; with prefix matching a key of two
// characters or more ends in "*".
std::u16string NameKey(std::u16string_view reading, bool prefixMatching);

}  // namespace qn::assist
