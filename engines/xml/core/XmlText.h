#pragma once
// The bytes of an XML file as text: the encoding comes from a byte-order
// mark or the declaration (UTF-8, UTF-16 with a mark, Shift_JIS); anything
// else, or bytes that are no character in it, is refused.
#include <string>
#include <string_view>

#include "xml/core/XmlError.h"

namespace qn::xml {

// A code point as UTF-16 (a pair above U+FFFF).
void AppendCodePoint(std::u16string& out, char32_t c);

// The text without its byte-order mark; XmlError::None or why not.
XmlError DecodeXmlText(std::string_view bytes, std::u16string& text, std::size_t maxBytes);

}  // namespace qn::xml
