/*
 * Finds cluster boundaries in UTF-16 text by looking at the code units and code points on either
 * side of a position. IsClusterBoundary holds all the rules; ClusterEnd walks forward from a
 * start, while ClusterFloor, ClusterCeil and ClusterNearest move any position onto a boundary. No
 * state is kept, so each call works from the text alone.
 */
#include "layout/core/GraphemeClusters.h"

#include <algorithm>

namespace qn::pcx {

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point at pos and how many units it takes; a lone surrogate is
// a code point of its own.
char32_t CodePointAt(std::u16string_view text, std::size_t pos, std::size_t* units = nullptr)
{
    const char16_t u = text[pos];
    if (IsHigh(u) && pos + 1 < text.size() && IsLow(text[pos + 1])) {
        if (units)
            *units = 2;
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
    }
    if (units)
        *units = 1;
    return u;
}

// The code point that ends just before pos (pos > 0), and where it starts.
char32_t CodePointBefore(std::u16string_view text, std::size_t pos, std::size_t& start)
{
    start = pos - 1;
    // Steps back over a whole pair only; a lone low surrogate stands by itself.
    if (IsLow(text[start]) && start > 0 && IsHigh(text[start - 1]))
        --start;
    return CodePointAt(text, start);
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Marks that join the character before them.
bool IsExtend(char32_t c)
{
    struct Range {
        char32_t from, to;
    };
    // The joiner U+200D is in here too, so it stays with the character before it whatever follows.
    static constexpr Range kRanges[] = {
        {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x0610, 0x061A},   {0x064B, 0x065F},
        {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
        {0x200C, 0x200D},   {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
        {0xFE20, 0xFE2F},   {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges), [c](const Range& r) { return c >= r.from && c <= r.to; });
}

// Pictographs that a zero-width joiner binds into one emoji.
bool IsPictograph(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0x2764;
}

}  // namespace

bool IsClusterBoundary(std::u16string_view text, std::size_t pos)
{
    // Both ends count as boundaries, which is what stops the loops in ClusterFloor and
    // ClusterCeil.
    if (pos == 0 || pos >= text.size())
        return true;
    const char16_t u = text[pos];
    const char16_t before = text[pos - 1];
    if (IsLow(u) && IsHigh(before))
        return false;  // inside a surrogate pair
    if (u == u'\n' && before == u'\r')
        return false;
    // Must come before the mark test: a combining mark at the start of a line begins its own
    // cluster.
    if (before == u'\r' || before == u'\n')
        return true;  // nothing joins a line break
    const char32_t c = CodePointAt(text, pos);
    if (IsExtend(c))
        return false;
    std::size_t start = 0;
    // A joiner holds on to a pictograph only; a letter after it starts a new cluster. In D83D DC69
    // 200D D83D DC67 no position from 1 to 4 is a boundary, so the five units are one cluster.
    return !(CodePointBefore(text, pos, start) == kZeroWidthJoiner && IsPictograph(c));
}

std::size_t ClusterEnd(std::u16string_view text, std::size_t pos)
{
    // The first code point is taken without a test, so the result is always past pos; whole code
    // points are stepped over after that.
    std::size_t end = pos;
    do {
        std::size_t units = 1;
        CodePointAt(text, end, &units);
        end += units;
    } while (end < text.size() && !IsClusterBoundary(text, end));
    return end;
}

std::size_t ClusterFloor(std::u16string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    while (!IsClusterBoundary(text, pos))
        --pos;
    return pos;
}

std::size_t ClusterCeil(std::u16string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    while (!IsClusterBoundary(text, pos))
        ++pos;
    return pos;
}

std::size_t ClusterNearest(std::u16string_view text, std::size_t pos)
{
    const std::size_t floor = ClusterFloor(text, pos), ceil = ClusterCeil(text, pos);
    pos = std::min(pos, text.size());
    // On a boundary both distances are 0 and pos itself comes back. Between CR and LF both are 1,
    // and the later boundary wins.
    return pos - floor < ceil - pos ? floor : ceil;
}

}  // namespace qn::pcx
