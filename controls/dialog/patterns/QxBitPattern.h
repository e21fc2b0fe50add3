#pragma once
// CQxBitPattern: the N x N monochrome pattern behind the hatching patterns
// of the colour and pattern pickers. Bit (x, y) is bit x + N * y, rows top
// to bottom, the most significant bit of each byte first.
#include <windows.h>

#include <vector>

class CQxBitPattern {
public:
    CQxBitPattern() = default;
    CQxBitPattern(const CQxBitPattern& other) { Copy(other); }
    CQxBitPattern& operator=(const CQxBitPattern& other) {
        if (this != &other)
            Copy(other);
        return *this;
    }

    int GetSize() const { return m_nSize; }
    bool HasBits() const { return !m_bits.empty(); }

    void Create(int size, BOOL allocate);
    void Reset();
    // 1 when there were bits or a size.
    BOOL FreeBits();
    BOOL GetBit(int x, int y) const;
    BOOL SetBit(int x, int y, BOOL value);
    // N x N / 8; the bits are copied when buffer and length allow.
    int GetBits(BYTE* buffer, int length) const;
    BOOL SetBits(const BYTE* bytes, int size);
    // The text form: N rows of N / 4 hex digits separated by commas.
    static int CheckHexText(const char* text);
    BOOL SetFromHexText(const char* text, int size);
    // 1-90: one of the 8 x 8 hatch designs.
    BOOL SetFromHatchStyle(int style);
    // Sets (value) or clears the line's bits, both end points included; the
    // covered points go to points while capacity lasts. How many it covers.
    int DrawLine(POINT from, POINT to, BOOL value, POINT* points, int capacity);
    BOOL Invert();
    // 90 degrees clockwise: new (x, y) is old (y, N - 1 - x).
    BOOL Rotate();
    // To M x M; a set bit wins over a clear one.
    BOOL Resize(int size);
    BOOL IsAllSet() const;
    BOOL IsAllClear() const;
    void Copy(const CQxBitPattern& other);
    // Fills rect (one pixel larger right and bottom) with set bits in first
    // and clear bits in second.
    void Draw(HDC dc, const RECT& rect, COLORREF first, COLORREF second) const;

    // The 8 rows of hatch design style (1-90); false outside.
    static bool HatchRows(int style, BYTE rows[8]);

private:
    int ByteCount() const { return m_nSize * m_nSize / 8; }
    bool EnsureBits();
    // The bits as a top-down 1-bit DIB (rows padded to 32 bits) and back.
    std::vector<BYTE> ToDibRows() const;
    void FromDibRows(const std::vector<BYTE>& rows, int size);

    int m_nSize = 0;
    std::vector<BYTE> m_bits;
};
