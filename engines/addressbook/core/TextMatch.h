#pragma once
// Text comparison of filters and searches: optional folding of case, width
// and hiragana/katakana, and the match modes. Folding keeps a map back to the
// original characters so that a match found in folded text can be replaced.
// Voiced and semi-voiced kana stay distinct from their plain forms (ば ≠ は);
// width folding joins a half-width kana and its voicing mark into one
// character, and no match ever ends between a base and its mark.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn::adl {

enum FoldFlags : unsigned {
    kFoldCase = 1,   // a/A
    kFoldWidth = 2,  // Ａ/A, ｶﾞ/ガ
    kFoldKana = 4,   // か/カ, ゔ/ヴ
};

struct FoldedText {
    std::u16string text;
    // Per folded character: where it starts in the original; one more entry
    // holds the original's length.
    std::vector<size_t> origin;
};

// ゛ ゜ in any of their forms (half-width, spacing, combining).
bool IsVoicingMark(char16_t ch);
// The voiced (semi false) or semi-voiced form of a full-width kana; 0 when none.
char16_t ComposeVoiced(char16_t base, bool semi);

// Folds the character at text[at] (with the voicing mark after it when width
// folding joins them) into out; answers how many characters it took.
size_t FoldChar(std::u16string_view text, size_t at, unsigned flags, char16_t& out);

FoldedText Fold(const std::u16string& text, unsigned flags);
std::u16string FoldText(const std::u16string& text, unsigned flags);
// FoldText into out, whose room is kept from one call to the next.
void FoldInto(std::u16string_view text, unsigned flags, std::u16string& out);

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
// Whether needle stands anywhere in text (as find() != npos): a walk over a
// whole column asks it of every cell, and the first character is looked for
// eight at a time where the machine can.
bool Contains(std::u16string_view text, std::u16string_view needle);

}  // namespace qn::adl
