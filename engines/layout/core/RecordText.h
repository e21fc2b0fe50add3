#pragma once
// Texts inside engine records: malloc'ed UTF-16, freed with free(), so that
// callers may reallocate them with the same C heap.
#include <string>
#include <string_view>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

inline const char16_t* AsU16(const PcxChar* p) { return reinterpret_cast<const char16_t*>(p); }
inline const PcxChar* AsPcx(const char16_t* p) { return reinterpret_cast<const PcxChar*>(p); }

// The text up to its NUL (null pointer: empty).
std::u16string_view TextView(const PcxChar* text);
inline std::u16string TextOf(const PcxChar* text) { return std::u16string(TextView(text)); }
inline std::u16string TextOf(const PcxWideBuffer& buffer) { return TextOf(buffer.text); }

// A malloc'ed copy with its NUL; null when the text is empty or memory is short.
PcxChar* DupText(std::u16string_view text);

// Replaces the buffer's text; false (buffer emptied) when memory is short.
bool AssignText(PcxWideBuffer& buffer, std::u16string_view text);
void FreeText(PcxWideBuffer& buffer);
void FreeTextPtr(PcxChar*& text);

}  // namespace qn::pcx
