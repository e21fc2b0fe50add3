#pragma once
// A user hatching pattern kept at four sizes (8, 16, 24 and 32 cells a side),
// each a square bit matrix (rows top to bottom, most significant bit first,
// a set bit drawn in the foreground colour) that may be missing; its text
// form (hex rows separated by ",") and its 241-byte form. Also the cell
// functions of the 32-cell line-style pattern word.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qn::color {

inline constexpr int kHatchSides[4] = {8, 16, 24, 32};
inline constexpr std::size_t kHatchBytesSize = 241;

class CxqnHatchingPattern {
public:
    CxqnHatchingPattern() = default;
    // Null or empty texts leave that size missing.
    CxqnHatchingPattern(const char* text8, const char* text16, const char* text24, const char* text32);
    explicit CxqnHatchingPattern(const std::uint8_t* bytes);

    // An empty text clears that size; a text of another size is stretched
    // to this one (a drawn cell wins). False for an invalid text or size
    // (the matrix is then unchanged).
    bool SetPatternText(int side, std::string_view text);
    void GetBytes(std::uint8_t out[kHatchBytesSize]) const;
    void SetBytes(const std::uint8_t* bytes);
    void Copy(const CxqnHatchingPattern& other) { m_bits = other.m_bits; }
    // The matrix of a side (side * side / 8 bytes); empty when missing.
    const std::vector<std::uint8_t>& GetMatrix(int side) const;
    bool HasMatrix(int side) const { return !GetMatrix(side).empty(); }
    // The side drawn in an 8-cell picture: 8 when present or when none is,
    // else the smallest present larger one.
    int SideForCell() const;

    // The side a text of this length describes, 0 for none.
    static int SideOfText(std::size_t length);

private:
    static int SlotOf(int side);
    std::array<std::vector<std::uint8_t>, 4> m_bits;
};

class CxqnHatchingPatternTable {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CxqnHatchingPattern* Add(const char* text8, const char* text16, const char* text24, const char* text32);
    void AddCopy(const CxqnHatchingPattern& pattern);
    CxqnHatchingPattern* GetAt(int index);
    const CxqnHatchingPattern* GetAt(int index) const;
    void Copy(const CxqnHatchingPatternTable& other);
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CxqnHatchingPattern>> m_items;
};

// A from x from matrix stretched or shrunk to to x to; a drawn cell wins.
std::vector<std::uint8_t> StretchBits(const std::vector<std::uint8_t>& bits, int from, int to);

// Cell n (0..31) of a line pattern word; 0 (or -1 for the test) outside.
int SetPatternBit(std::uint32_t& word, int n);
int ClearPatternBit(std::uint32_t& word, int n);
int TogglePatternBit(std::uint32_t& word, int n);
int TestPatternBit(std::uint32_t word, int n);

}  // namespace qn::color
