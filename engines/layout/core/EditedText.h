#pragma once
// Which text frame of a document the view's editor works in, and where its
// caret and selection stand.
#include <cstddef>

#include "layout/core/Document.h"

namespace qn::pcx {

// The view calls this when the caret or the selection moves in a frame in
// character format; the frame becomes the edited one (no other is). Offsets
// are text units of the frame's text, cut to its length. 0 or a code.
std::uint32_t SetEditedTextSelection(Document& document, int area, std::size_t anchor, std::size_t caret);

// The edited frame: the one the view placed its caret in last, else the
// selected frame in character format (its caret after its text), else -1.
int EditedTextArea(Document& document);

}  // namespace qn::pcx
