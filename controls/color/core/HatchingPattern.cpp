/*
 * Parses the hex text of a hatching pattern into bit matrices, converts those to and from one flat
 * byte block, and keeps patterns in an owning list. A text is matched to a side by its length
 * alone, then parsed, then resampled by StretchBits when another side was asked for. The slot
 * index ties the tables together: kHatchSides[i], m_bits[i], kOffsets[i] and flag bit i describe
 * the same size, so their orders must agree. The word functions at the end share CellMask and work
 * apart from the matrices.
 */
#include "controls/color/core/HatchingPattern.h"

#include <algorithm>
#include <cstring>

namespace qn::color {
namespace {

// Offsets of the four matrices in the byte form, after the flag byte.
constexpr std::size_t kOffsets[4] = {1, 9, 41, 113};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::size_t MatrixBytes(int side) { return static_cast<std::size_t>(side) * side / 8; }

// Cell 0 is the top bit of the lowest byte, so the cells run left to right within a byte and the
// bytes run upwards: n = 0 gives 0x80, n = 8 gives 0x8000 and n = 31 gives 0x01000000.
std::uint32_t CellMask(int n) { return (0x80u >> (n % 8)) << (8 * (n / 8)); }

}  // namespace

int CxqnHatchingPattern::SlotOf(int side)
{
    for (int i = 0; i < 4; ++i)
        if (kHatchSides[i] == side)
            return i;
    return -1;
}

int CxqnHatchingPattern::SideOfText(std::size_t length)
{
    // Rows of side / 4 digits plus the commas between them: side 8 takes 8 * 2 + 7 = 23
    // characters, side 16 takes 16 * 4 + 15 = 79.
    for (int side : kHatchSides)
        if (length == static_cast<std::size_t>(side * (side / 4) + side - 1))
            return side;
    return 0;
}

CxqnHatchingPattern::CxqnHatchingPattern(const char* text8, const char* text16, const char* text24,
                                         const char* text32)
{
    const char* texts[4] = {text8, text16, text24, text32};
    for (int i = 0; i < 4; ++i)
        if (texts[i] && *texts[i])
            SetPatternText(kHatchSides[i], texts[i]);
}

CxqnHatchingPattern::CxqnHatchingPattern(const std::uint8_t* bytes) { SetBytes(bytes); }

bool CxqnHatchingPattern::SetPatternText(int side, std::string_view text)
{
    const int slot = SlotOf(side);
    if (slot < 0)
        return false;
    if (text.empty()) {
        m_bits[static_cast<std::size_t>(slot)].clear();
        return true;
    }
    // The text's own size, stretched to the one asked for.
    const int own = SideOfText(text.size());
    if (own == 0)
        return false;
    const std::size_t rowChars = static_cast<std::size_t>(own / 4);
    // Parsed into a local vector, so a bad digit or separator returns with the stored matrix
    // untouched. The length check above already guarantees that the indexes below stay inside the
    // text.
    std::vector<std::uint8_t> bits;
    bits.reserve(MatrixBytes(own));
    std::size_t at = 0;
    for (int row = 0; row < own; ++row) {
        if (row > 0 && text[at++] != ',')
            return false;
        for (std::size_t i = 0; i < rowChars; i += 2) {
            const int high = HexDigit(text[at + i]), low = HexDigit(text[at + i + 1]);
            if (high < 0 || low < 0)
                return false;
            bits.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
        at += rowChars;
    }
    m_bits[static_cast<std::size_t>(slot)] = own == side ? std::move(bits) : StretchBits(bits, own, side);
    return true;
}

std::vector<std::uint8_t> StretchBits(const std::vector<std::uint8_t>& bits, int from, int to)
{
    // The shift can use x alone because the sides are multiples of 8, which makes each row start
    // on a byte boundary.
    auto get = [&](int x, int y) { return (bits[static_cast<std::size_t>(y * from + x) / 8] >> (7 - x % 8)) & 1; };
    std::vector<std::uint8_t> out(MatrixBytes(to), 0);
    for (int y = 0; y < to; ++y)
        for (int x = 0; x < to; ++x) {
            // Every source cell the target cell covers; a drawn one wins.
            const int x0 = x * from / to, x1 = std::max(x0 + 1, (x + 1) * from / to);
            // Shrinking 24 to 16, target 1 covers source cells 1 and 2. Enlarging 8 to 16, target
            // 5 maps to source 2 alone; the max keeps the range at one cell or more when the
            // division would leave it empty.
            const int y0 = y * from / to, y1 = std::max(y0 + 1, (y + 1) * from / to);
            bool drawn = false;
            for (int sy = y0; sy < y1 && !drawn; ++sy)
                for (int sx = x0; sx < x1 && !drawn; ++sx)
                    drawn = get(sx, sy) != 0;
            if (drawn)
                out[static_cast<std::size_t>(y * to + x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    return out;
}

void CxqnHatchingPattern::GetBytes(std::uint8_t out[kHatchBytesSize]) const
{
    // Missing sizes keep zero bytes and a clear flag. The offsets follow from the matrix sizes 8,
    // 32, 72 and 128 after the flag byte, which together make 241.
    std::memset(out, 0, kHatchBytesSize);
    for (int i = 0; i < 4; ++i) {
        const auto& bits = m_bits[static_cast<std::size_t>(i)];
        if (bits.empty())
            continue;
        out[0] = static_cast<std::uint8_t>(out[0] | (1u << i));
        std::memcpy(out + kOffsets[i], bits.data(), bits.size());
    }
}

// Null clears the four sizes. Otherwise the buffer must reach the end of each matrix whose flag is
// set, since no length is passed in.
void CxqnHatchingPattern::SetBytes(const std::uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i) {
        auto& bits = m_bits[static_cast<std::size_t>(i)];
        if (bytes && (bytes[0] & (1u << i)))
            bits.assign(bytes + kOffsets[i], bytes + kOffsets[i] + MatrixBytes(kHatchSides[i]));
        else
            bits.clear();
    }
}

const std::vector<std::uint8_t>& CxqnHatchingPattern::GetMatrix(int side) const
{
    // Static, so the reference returned for an unknown side stays valid after the call.
    static const std::vector<std::uint8_t> kNone;
    const int slot = SlotOf(side);
    return slot < 0 ? kNone : m_bits[static_cast<std::size_t>(slot)];
}

int CxqnHatchingPattern::SideForCell() const
{
    if (HasMatrix(8))
        return 8;
    for (int side : {16, 24, 32})
        if (HasMatrix(side))
            return side;
    return 8;
}

CxqnHatchingPattern* CxqnHatchingPatternTable::Add(const char* text8, const char* text16, const char* text24,
                                                   const char* text32)
{
    // The list holds pointers, so a pattern handed out here or by GetAt stays at its address while
    // the list grows; RemoveAll and Copy destroy it.
    m_items.push_back(std::make_unique<CxqnHatchingPattern>(text8, text16, text24, text32));
    return m_items.back().get();
}

void CxqnHatchingPatternTable::AddCopy(const CxqnHatchingPattern& pattern)
{
    m_items.push_back(std::make_unique<CxqnHatchingPattern>(pattern));
}

CxqnHatchingPattern* CxqnHatchingPatternTable::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

const CxqnHatchingPattern* CxqnHatchingPatternTable::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

void CxqnHatchingPatternTable::Copy(const CxqnHatchingPatternTable& other)
{
    // Without this test, RemoveAll would empty the source before it is copied.
    if (&other == this)
        return;
    RemoveAll();
    for (const auto& item : other.m_items)
        AddCopy(*item);
}

int SetPatternBit(std::uint32_t& word, int n)
{
    if (n < 0 || n > 31)
        return 0;
    word |= CellMask(n);
    return 1;
}

int ClearPatternBit(std::uint32_t& word, int n)
{
    if (n < 0 || n > 31)
        return 0;
    word &= ~CellMask(n);
    return 1;
}

int TogglePatternBit(std::uint32_t& word, int n)
{
    if (n < 0 || n > 31)
        return 0;
    word ^= CellMask(n);
    return 1;
}

int TestPatternBit(std::uint32_t word, int n)
{
    if (n < 0 || n > 31)
        return -1;
    return (word & CellMask(n)) ? 1 : 0;
}

}  // namespace qn::color
