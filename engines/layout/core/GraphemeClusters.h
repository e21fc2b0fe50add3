#pragma once
// Where the characters a reader sees begin and end in UTF-16 text. One such
// character (a cluster) is a code point (a surrogate pair is one) with every
// mark that joins it: combining marks (é as e + U+0301), the combining kana
// sound marks (か゚ as か + U+309A), variation selectors (葛󠄀 as 葛 + U+E0100),
// emoji modifiers and tags, and a zero-width joiner with the pictograph after
// it. CR LF is one cluster. Layout gives a cluster one cell; formats, the
// caret and inserted text never split one.
#include <cstddef>
#include <string_view>

namespace qn::pcx {

// Whether a cluster begins (or the text ends) at pos; 0 and size() are.
bool IsClusterBoundary(std::u16string_view text, std::size_t pos);
// End of the cluster that starts at pos (pos < size()).
std::size_t ClusterEnd(std::u16string_view text, std::size_t pos);
// The boundary at or before pos, and the one at or after it (pos cut to size()).
std::size_t ClusterFloor(std::u16string_view text, std::size_t pos);
std::size_t ClusterCeil(std::u16string_view text, std::size_t pos);
// The nearer of the two (the later one on a tie).
std::size_t ClusterNearest(std::u16string_view text, std::size_t pos);

}  // namespace qn::pcx
