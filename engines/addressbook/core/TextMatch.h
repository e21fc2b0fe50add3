#pragma once
// Text comparison of filters and searches: optional folding of case, width
// and hiragana/katakana, and the match modes. Folding keeps a map back to the
// original characters so that a match found in folded text can be replaced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qn::adl {

enum FoldFlags : unsigned {
    kFoldCase = 1,   // a/A
    kFoldWidth = 2,  // Ａ/A, ｶﾞ/ガ
    kFoldKana = 4,   // か/カ
};

struct FoldedText {
    std::u16string text;
    std::vector<size_t> origin;  // per folded character: index in the original
};

FoldedText Fold(const std::u16string& text, unsigned flags);
std::u16string FoldText(const std::u16string& text, unsigned flags);

// Modes: 1 contains, 2 equals, 3 starts with, 4 ends with.
enum class Match { Contains = 1, Equals = 2, StartsWith = 3, EndsWith = 4 };

struct Span {
    size_t begin = 0;
    size_t end = 0;
};

// Where needle (already folded) matches in folded; spans in original characters.
// Contains gives every occurrence, the other modes at most one.
std::vector<Span> FindMatches(const FoldedText& folded, const std::u16string& needle, Match mode);
bool Matches(const std::u16string& folded, const std::u16string& needle, Match mode);

}  // namespace qn::adl
