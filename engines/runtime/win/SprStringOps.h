#pragma once
// The program's operations on engine strings and values: setting a string
// from UTF-16 text, duplicating, reading a value as text, and storing a value
// into an engine list or record.
#include <cstdint>

#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

// Null or "": kind 1 on the shared empty text; otherwise kind 2 with a new
// buffer. A buffer the string owned before is released (not leaked).
void SetSprStringText(CSprString& s, const char16_t* text);
// A new run-time buffer holding the text and its terminator (null copies as "").
qn::spr::TextBuf* DupSprText(const char16_t* text);
// Kind 1 shares the source's buffer; kind 2 gets its own duplicate.
void CopySprString(CSprString& dst, const CSprString& src);
// Tag 14: an owned duplicate of the value's text; other tags: the run time's text.
void SprDataToString(const CSprData& v, CSprString& s);
// Resolve a caller reference, take the element (created when missing), release
// what it held, copy the value in; the copy's result (0 on success).
int SetSprListItem(CSprData& list, std::int32_t index, const CSprData& value);
int SetSprRecordItem(CSprData& record, const qn::spr::TextBuf* key, const CSprData& value);
