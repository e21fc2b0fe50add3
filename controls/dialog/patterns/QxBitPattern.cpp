/*
 * Keeps a square one-bit pattern as packed bytes with no padding between rows, and loads, edits,
 * transforms and draws it. A size with an empty byte vector is a valid state: it reads as clear,
 * and SetBit, DrawLine and Invert allocate zeroed bytes through EnsureBits when they first need
 * them. Line drawing and resizing are left to GDI: rows are widened to DIB alignment, worked on in
 * a temporary memory bitmap and read back into the packed form. The row-wise conversions copy N /
 * 8 bytes per row, so they rely on N being a multiple of 8.
 */
#include "controls/dialog/patterns/QxBitPattern.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <set>

namespace {

// Bytes per row of a 1-bit DIB, rounded up to whole 32-bit words: 8 to 32 pixels give 4 bytes, 40
// pixels give 8.
int DibStride(int size) { return ((size + 31) / 32) * 4; }

// Has the layout of BITMAPINFO but with room for both palette entries a 1-bit bitmap needs, which
// is why it can be cast to BITMAPINFO below.
struct MonoInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
};

// A top-down 1-bit DIB: bit 0 white, bit 1 black (set bits draw black).
MonoInfo MakeMonoInfo(int size) {
    MonoInfo info = {};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = size;
    // A negative height makes row 0 the top row, matching the row order of the pattern's own
    // bytes.
    info.header.biHeight = -size;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colors[0] = {255, 255, 255, 0};
    info.colors[1] = {0, 0, 0, 0};
    return info;
}

// A 1-bit DIB section selected into its own DC.
class MonoCanvas {
public:
    explicit MonoCanvas(int size) : m_size(size) {
        MonoInfo info = MakeMonoInfo(size);
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // The previous bitmap is kept because the destructor has to select it back: a bitmap can't
        // be deleted while a DC still holds it.
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~MonoCanvas() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // Copying is barred since two owners would delete the same DC and bitmap.
    MonoCanvas(const MonoCanvas&) = delete;
    MonoCanvas& operator=(const MonoCanvas&) = delete;
    HDC Dc() const { return m_dc; }
    BYTE* Bits() const { return static_cast<BYTE*>(m_bits); }
    size_t Bytes() const { return static_cast<size_t>(DibStride(m_size)) * static_cast<size_t>(m_size); }

private:
    int m_size;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// The hatch designs, numbered from 1: families of lines, crossings, dots,
// bricks and waves at several spacings, each design distinct.
std::vector<std::array<BYTE, 8>> BuildHatchDesigns() {
    std::vector<std::array<BYTE, 8>> designs;
    std::set<std::array<BYTE, 8>> seen;
    // Turns a test on (x, y) into 8 row bytes, with x = 0 in the top bit, and appends them unless
    // the same design is already there or 90 have been collected. The position in the list is the
    // public style number, so changing the order of the calls below renumbers the designs.
    auto add = [&](auto&& bit) {
        std::array<BYTE, 8> rows = {};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (bit(x, y))
                    rows[static_cast<size_t>(y)] |= static_cast<BYTE>(0x80 >> x);
        if (designs.size() < 90 && seen.insert(rows).second)
            designs.push_back(rows);
    };
    // Period 8 yields styles 1 to 6 and style 7 is the first of period 4. With period 2 both
    // diagonals give the same checker, so the repeats are dropped by the set.
    for (int period : {8, 4, 2}) {
        add([=](int, int y) { return y % period == 0; });
        add([=](int x, int) { return x % period == 0; });
        add([=](int x, int y) { return (x + y) % period == 0; });
        // Adding 8 keeps the operand of % from going negative: x = 0, y = 7 gives 1 instead of -7.
        add([=](int x, int y) { return (x - y + 8) % period == 0; });
        add([=](int x, int y) { return x % period == 0 || y % period == 0; });
        add([=](int x, int y) { return (x + y) % period == 0 || (x - y + 8) % period == 0; });
    }
    for (int width = 2; width <= 4; ++width) {
        add([=](int, int y) { return y % 8 < width; });
        add([=](int x, int) { return x % 8 < width; });
        add([=](int x, int y) { return (x + y) % 8 < width; });
        add([=](int x, int y) { return (x - y + 8) % 8 < width; });
    }
    for (int period : {2, 4, 8})
        for (int shift = 0; shift < period; shift += std::max(1, period / 2)) {
            // Single dots every period cells. The next design uses the same columns but moves the
            // rows by half a period: for period 4, shift 0, dots lie in rows 0 and 4 here and in
            // rows 2 and 6 there.
            add([=](int x, int y) { return x % period == shift && y % period == shift; });
            add([=](int x, int y) { return x % period == shift && (y + period / 2) % period == 0; });
        }
    for (int i = 0; i < 8; ++i)
        add([=](int x, int y) { return y % 4 == 0 || (x + (y / 4) * 4 + i) % 8 == 0; });  // bricks
    for (int amplitude = 1; amplitude <= 3; ++amplitude)
        add([=](int x, int y) { return y == (amplitude * ((x % 4 < 2) ? x % 4 : 4 - x % 4)) % 8; });  // waves
    // Fill the rest with shifted checkers and grids until there are 90.
    for (int a = 1; designs.size() < 90 && a < 8; ++a)
        for (int b = 1; designs.size() < 90 && b < 8; ++b) {
            // Many of these repeat earlier designs, such as a = b = 1, which is the diagonal of
            // style 3, and add skips them. The limit inside add also stops the list at 90 when it
            // fills up between these three calls.
            add([=](int x, int y) { return (x * a + y * b) % 8 == 0; });
            add([=](int x, int y) { return (x * a + y * b) % 8 < 2; });
            add([=](int x, int y) { return ((x / a) + (y / b)) % 2 == 0; });
        }
    return designs;
}

}  // namespace

// The designs are built once, on the first call, and shared by later ones. An unknown style leaves
// rows untouched.
bool CQxBitPattern::HatchRows(int style, BYTE rows[8]) {
    static const std::vector<std::array<BYTE, 8>> designs = BuildHatchDesigns();
    if (style < 1 || style > static_cast<int>(designs.size()))
        return false;
    std::memcpy(rows, designs[static_cast<size_t>(style - 1)].data(), 8);
    return true;
}

// Drops the old bits in either case. Without allocate only the size is recorded, and a size of
// zero or less becomes 0.
void CQxBitPattern::Create(int size, BOOL allocate) {
    m_bits.clear();
    m_nSize = size > 0 ? size : 0;
    if (allocate && m_nSize)
        m_bits.assign(static_cast<size_t>(ByteCount()), 0);
}

void CQxBitPattern::Reset() {
    m_bits.clear();
    m_nSize = 0;
}

// Unlike Reset, this keeps the size, so a later write can allocate a clear pattern of the same
// dimensions.
BOOL CQxBitPattern::FreeBits() {
    BOOL had = !m_bits.empty() || m_nSize != 0;
    m_bits.clear();
    return had;
}

// Fails only when no size has been set; existing bits are left as they are.
bool CQxBitPattern::EnsureBits() {
    if (m_nSize <= 0)
        return false;
    if (m_bits.empty())
        m_bits.assign(static_cast<size_t>(ByteCount()), 0);
    return true;
}

BOOL CQxBitPattern::GetBit(int x, int y) const {
    if (m_bits.empty() || x < 0 || y < 0 || x >= m_nSize || y >= m_nSize)
        return FALSE;
    int i = x + m_nSize * y;
    // For N = 16, point (3, 2) is bit 35: byte 4, mask 0x80 >> 3 = 0x10.
    return (m_bits[static_cast<size_t>(i / 8)] & (0x80 >> (i % 8))) != 0;
}

BOOL CQxBitPattern::SetBit(int x, int y, BOOL value) {
    // The range is tested before EnsureBits, so a point outside doesn't cause an allocation. TRUE
    // means the point was inside, not that the bit changed.
    if (x < 0 || y < 0 || x >= m_nSize || y >= m_nSize || !EnsureBits())
        return FALSE;
    int i = x + m_nSize * y;
    auto mask = static_cast<BYTE>(0x80 >> (i % 8));
    BYTE& byte = m_bits[static_cast<size_t>(i / 8)];
    byte = value ? static_cast<BYTE>(byte | mask) : static_cast<BYTE>(byte & ~mask);
    return TRUE;
}

// Call it with no buffer or a zero length to learn the byte count. A buffer that is too short gets
// nothing and the result is 0, the same as for a pattern without bits.
int CQxBitPattern::GetBits(BYTE* buffer, int length) const {
    if (m_bits.empty())
        return 0;
    if (buffer && length) {
        if (length < ByteCount())
            return 0;
        std::memcpy(buffer, m_bits.data(), m_bits.size());
    }
    return ByteCount();
}

BOOL CQxBitPattern::SetBits(const BYTE* bytes, int size) {
    if (!bytes || size <= 0 || (size * size) % 8)
        return FALSE;
    m_nSize = size;
    m_bits.assign(bytes, bytes + ByteCount());
    return TRUE;
}

int CQxBitPattern::CheckHexText(const char* text) {
    if (!text)
        return 0;
    size_t length = std::strlen(text);
    // Each length is N * (N / 4) digits plus N - 1 commas: for 8, 16 + 7 = 23; for 16, 64 + 15 =
    // 79.
    int size = length == 23 ? 8 : length == 79 ? 16 : length == 167 ? 24 : length == 287 ? 32 : 0;
    if (!size)
        return 0;
    size_t p = 0;
    for (int row = 0; row < size; ++row) {
        for (int digit = 0; digit < size / 4; ++digit, ++p)
            if (!std::isxdigit(static_cast<unsigned char>(text[p])))
                return 0;
        // The last row has no comma after it, so the test is skipped there and p stays within the
        // text.
        if (row + 1 < size && text[p++] != ',')
            return 0;
    }
    return size;
}

// The characters aren't checked here, so text must be one for which CheckHexText returned this
// same size.
BOOL CQxBitPattern::SetFromHexText(const char* text, int size) {
    if (!text || size <= 0 || size % 8)
        return FALSE;
    Create(size, TRUE);
    auto digit = [](char c) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Letters follow the digits in ASCII, so one comparison separates them: "3C" becomes 3 *
        // 16 + 12 = 60.
        return c >= 'A' ? c - 'A' + 10 : c - '0';
    };
    size_t p = 0;
    for (int row = 0; row < size; ++row) {
        for (int b = 0; b < size / 8; ++b, p += 2)
            m_bits[static_cast<size_t>(row * size / 8 + b)] = static_cast<BYTE>(digit(text[p]) * 16 + digit(text[p + 1]));
        ++p;  // the comma
    }
    return TRUE;
}

BOOL CQxBitPattern::SetFromHatchStyle(int style) {
    BYTE rows[8];
    if (!HatchRows(style, rows))
        return FALSE;
    return SetBits(rows, 8);
}

// Copies each packed row to the start of a padded one: for N = 24, 3 bytes of data and 1 zero
// byte. A pattern without bits yields zero rows.
std::vector<BYTE> CQxBitPattern::ToDibRows() const {
    int stride = DibStride(m_nSize);
    std::vector<BYTE> rows(static_cast<size_t>(stride) * static_cast<size_t>(m_nSize), 0);
    for (int y = 0; y < m_nSize && !m_bits.empty(); ++y)
        std::memcpy(&rows[static_cast<size_t>(y * stride)], &m_bits[static_cast<size_t>(y * m_nSize / 8)],
                    static_cast<size_t>(m_nSize / 8));
    return rows;
}

void CQxBitPattern::FromDibRows(const std::vector<BYTE>& rows, int size) {
    Create(size, TRUE);
    int stride = DibStride(size);
    for (int y = 0; y < size; ++y)
        std::memcpy(&m_bits[static_cast<size_t>(y * size / 8)], &rows[static_cast<size_t>(y * stride)],
                    static_cast<size_t>(size / 8));
}

// GDI chooses the covered pixels on a blank canvas, and the set ones are then applied to the
// pattern. Parts of the line outside the canvas are clipped. When both ends are equal, LineTo
// draws nothing and SetPixel alone supplies the single point.
int CQxBitPattern::DrawLine(POINT from, POINT to, BOOL value, POINT* points, int capacity) {
    if (!EnsureBits())
        return 0;
    MonoCanvas canvas(m_nSize);
    std::memset(canvas.Bits(), 0, canvas.Bytes());
    HGDIOBJ oldPen = ::SelectObject(canvas.Dc(), ::GetStockObject(BLACK_PEN));
    ::MoveToEx(canvas.Dc(), from.x, from.y, nullptr);
    ::LineTo(canvas.Dc(), to.x, to.y);
    ::SetPixel(canvas.Dc(), to.x, to.y, RGB(0, 0, 0));  // LineTo leaves the end point out
    ::SelectObject(canvas.Dc(), oldPen);
    ::GdiFlush();
    // Reading the canvas memory is valid only after GdiFlush, as GDI may batch its drawing. Points
    // are reported row by row from the top, not in order from one end to the other.
    int stride = DibStride(m_nSize), count = 0;
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x)
            if (canvas.Bits()[y * stride + x / 8] & (0x80 >> (x % 8))) {
                SetBit(x, y, value);
                if (points && count < capacity)
                    points[count] = {x, y};
                // Counts on past capacity, so a result above capacity tells the caller that the
                // point list is incomplete.
                ++count;
            }
    return count;
}

// A pattern with a size but no bits counts as clear, so it comes out fully set.
BOOL CQxBitPattern::Invert() {
    if (!EnsureBits())
        return FALSE;
    for (BYTE& byte : m_bits)
        byte = static_cast<BYTE>(~byte);
    return TRUE;
}

// Without bits there is nothing to turn, and having a size is enough to succeed.
BOOL CQxBitPattern::Rotate() {
    if (m_bits.empty())
        return m_nSize > 0;
    // Reads come from a copy because Create wipes the bits. With N = 8, new (7, 0) takes old (0,
    // 0): the top left corner moves to the top right.
    CQxBitPattern old(*this);
    Create(m_nSize, TRUE);
    for (int y = 0; y < m_nSize; ++y)
        for (int x = 0; x < m_nSize; ++x)
            SetBit(x, y, old.GetBit(y, m_nSize - 1 - x));
    return TRUE;
}

BOOL CQxBitPattern::Resize(int size) {
    if (size == m_nSize)
        return TRUE;
    if (size <= 0 || size % 8)
        return FALSE;
    // With no bits allocated only the size changes, and the pattern stays unallocated.
    if (m_bits.empty()) {
        if (m_nSize <= 0)
            return FALSE;
        m_nSize = size;
        return TRUE;
    }
    MonoCanvas source(m_nSize), target(size);
    // These rows have the same stride and height as the source canvas, so the copy fits it
    // exactly.
    std::vector<BYTE> rows = ToDibRows();
    std::memcpy(source.Bits(), rows.data(), rows.size());
    // Set bits are palette index 1 here, so OR-ing the merged pixels keeps them.
    ::SetStretchBltMode(target.Dc(), WHITEONBLACK);
    ::StretchBlt(target.Dc(), 0, 0, size, size, source.Dc(), 0, 0, m_nSize, m_nSize, SRCCOPY);
    ::GdiFlush();
    FromDibRows(std::vector<BYTE>(target.Bits(), target.Bits() + target.Bytes()), size);
    return TRUE;
}

// The test for empty is needed since all_of is true for an empty range. A pattern without bits is
// therefore neither all set nor all clear, although GetBit reads it as clear.
BOOL CQxBitPattern::IsAllSet() const {
    return !m_bits.empty() && std::all_of(m_bits.begin(), m_bits.end(), [](BYTE b) { return b == 0xFF; });
}

BOOL CQxBitPattern::IsAllClear() const {
    return !m_bits.empty() && std::all_of(m_bits.begin(), m_bits.end(), [](BYTE b) { return b == 0; });
}

void CQxBitPattern::Copy(const CQxBitPattern& other) {
    m_nSize = other.m_nSize;
    m_bits = other.m_bits;
}

// Builds a brush from the pattern and tiles it over rect, starting at the top left corner. Without
// bits the whole area takes the second colour.
void CQxBitPattern::Draw(HDC dc, const RECT& rect, COLORREF first, COLORREF second) const {
    if (m_nSize <= 0)
        return;
    // A monochrome brush: set bits (1) take the background colour, clear bits the text colour.
    HBITMAP mono = ::CreateBitmap(m_nSize, m_nSize, 1, 1, nullptr);
    {
        // CreateBitmap rows are 16-bit aligned.
        int monoStride = ((m_nSize + 15) / 16) * 2;
        // Rows need repacking for this 16-bit alignment: N = 8 uses 2 bytes per row and N = 24
        // uses 4, against 1 and 3 in the pattern.
        std::vector<BYTE> monoRows(static_cast<size_t>(monoStride) * static_cast<size_t>(m_nSize), 0);
        for (int y = 0; y < m_nSize && !m_bits.empty(); ++y)
            std::memcpy(&monoRows[static_cast<size_t>(y * monoStride)], &m_bits[static_cast<size_t>(y * m_nSize / 8)],
                        static_cast<size_t>(m_nSize / 8));
        ::SetBitmapBits(mono, static_cast<LONG>(monoRows.size()), monoRows.data());
    }
    HBRUSH pattern = ::CreatePatternBrush(mono);
    // A monochrome brush gets its colours from the DC when it paints, so both must stay set until
    // PatBlt is done; the caller's values are then put back.
    COLORREF oldText = ::SetTextColor(dc, second);
    COLORREF oldBack = ::SetBkColor(dc, first);
    POINT oldOrigin;
    ::SetBrushOrgEx(dc, rect.left, rect.top, &oldOrigin);
    HGDIOBJ oldBrush = ::SelectObject(dc, pattern);
    ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1, PATCOPY);
    ::SelectObject(dc, oldBrush);
    ::SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    ::DeleteObject(pattern);
    ::DeleteObject(mono);
}
