#pragma once
// Typing into a text frame in place: the caret and the selection are the
// area's textSelection, edits go through the character-format editor so that
// typed text takes the format at the caret, and every edit is laid out (and
// recorded for undo) at once. Positions move by whole characters (grapheme
// clusters; "\r\n" is one).
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/core/Document.h"

namespace qn::pcx::text {

// Puts the caret at the end of the frame's text.
void StartTyping(Document& document, int index);
// Replaces the selection (or inserts at the caret) with typed text.
std::uint32_t TypeText(Document& document, int index, std::u16string_view typed);
// Deletes the selection, else the character before (or after) the caret.
std::uint32_t DeleteAtCaret(Document& document, int index, bool forward);
// Moves the caret one character back (-1) or on (+1); extend keeps the anchor.
void MoveCaret(Document& document, int index, int step, bool extend);
std::u16string SelectedText(const Document& document, int index);
// Characters of the frame's text before the caret, line breaks left out:
// the number of laid-out glyphs the caret stands after.
std::size_t GlyphsBeforeCaret(const Document& document, int index);

}  // namespace qn::pcx::text
