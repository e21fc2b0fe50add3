/*
 * Reads a .bmp stream into memory and draws it unscaled. Load checks the headers, copies the
 * colour table into m_infoBlock, and places the pixels in a DIB section, or in m_heapBits for
 * compressed data or when no section can be made. Draw picks its method by which of the two
 * exists, and creates its memory DC on first use. Free returns the object to the empty state, and
 * Load calls it first, so one object can be loaded repeatedly.
 */
#include "services/pictures/DibPicture.h"

#include <cstring>

#include "framework/FwException.h"
#include "framework/FwFile.h"

namespace {

// Fixed at the size of a full 256-entry table, whatever the picture uses.
constexpr size_t kInfoBlockSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);  // 1064
// Larger pictures are refused rather than allocated.
constexpr unsigned long long kMaxImageBytes = 256ull << 20;

// A short read counts as failure, so a truncated stream is noticed at once.
bool ReadAll(CFwFile& stream, void* buffer, UINT count) { return stream.Read(buffer, count) == count; }

// An explicit biClrUsed wins over the bit depth: 8 bits with biClrUsed 16 gives 16 entries, with 0
// gives 256. Depths above 8 have no table unless the header states one.
DWORD ColourCount(const BITMAPINFOHEADER& header, bool core) {
    if (!core && header.biClrUsed)
        return header.biClrUsed;
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

}  // namespace

CDibPicture::~CDibPicture() { Free(); }

bool CDibPicture::Fail() {
    Free();
    return false;
}

// The old bitmap is selected back first, because GDI does not delete a bitmap that is still
// selected into a DC. Clearing the members makes a second call harmless.
void CDibPicture::Free() {
    if (m_hMemoryDc) {
        ::SelectObject(m_hMemoryDc, m_hOldBitmap);
        ::DeleteDC(m_hMemoryDc);
    }
    if (m_hSection)
        ::DeleteObject(m_hSection);
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_hMemoryDc = nullptr;
    m_hOldBitmap = nullptr;
    m_hSection = nullptr;
    m_hPalette = nullptr;
    m_pBits = nullptr;
    m_pInfo = nullptr;
    m_infoBlock.clear();
    m_heapBits.clear();
}

bool CDibPicture::Load(CFwFile& stream) {
    Free();
    try {
        // Offsets in the file count from here, so the bitmap need not begin at the stream's first
        // byte.
        ULONGLONG start = stream.GetPosition();
        BITMAPFILEHEADER file = {};
        if (!ReadAll(stream, &file, sizeof(file)) || file.bfType != 0x4D42)
            return false;
        BITMAPINFOHEADER header = {};
        // The longer header is tried first. A core header is only 12 bytes, so a short read is not
        // yet an error; biSize needs just the first 4.
        UINT got = stream.Read(&header, sizeof(header));
        bool core = got >= sizeof(DWORD) && header.biSize == sizeof(BITMAPCOREHEADER);
        if (core) {
            stream.Seek(static_cast<LONGLONG>(start + sizeof(file)), CFwFile::begin);
            BITMAPCOREHEADER coreHeader = {};
            if (!ReadAll(stream, &coreHeader, sizeof(coreHeader)))
                return false;
            // The core header is widened to the newer form, so the code below handles a single
            // layout.
            header = {};
            header.biSize = sizeof(header);
            header.biWidth = coreHeader.bcWidth;
            header.biHeight = coreHeader.bcHeight;
            header.biPlanes = coreHeader.bcPlanes;
            header.biBitCount = coreHeader.bcBitCount;
        } else if (got != sizeof(header)) {
            return false;
        }
        // The colour table has room for 256 entries; more would overrun it.
        DWORD colours = ColourCount(header, core);
        if (colours > 256 || header.biWidth <= 0 || header.biHeight == 0 || header.biPlanes != 1)
            return false;
        m_infoBlock.assign(kInfoBlockSize, 0);
        std::memcpy(m_infoBlock.data(), &header, sizeof(header));
        auto* table = reinterpret_cast<RGBQUAD*>(m_infoBlock.data() + sizeof(header));
        for (DWORD i = 0; i < colours; ++i) {
            if (core) {
                RGBTRIPLE triple = {};
                if (!ReadAll(stream, &triple, sizeof(triple)))
                    return Fail();
                // Core tables store three bytes per colour, without the fourth byte of RGBQUAD.
                table[i] = {triple.rgbtBlue, triple.rgbtGreen, triple.rgbtRed, 0};
            } else if (!ReadAll(stream, &table[i], sizeof(RGBQUAD))) {
                return Fail();
            }
        }
        // From here IsEmpty would answer false, so later failures must go through Free.
        m_pInfo = reinterpret_cast<BITMAPINFO*>(m_infoBlock.data());
        // The pixels the header promises must all be in the file; no more are
        // taken than the header describes.
        ULONGLONG length = stream.GetLength();
        if (file.bfOffBits < sizeof(file) || start + file.bfOffBits > length)
            return Fail();
        unsigned long long available = length - start - file.bfOffBits;
        // Negative height marks a top-down picture. It is widened before negation because the
        // smallest 32-bit value has no positive counterpart.
        unsigned long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
        // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units,
        // so 16 bytes.
        unsigned long long stride = ((static_cast<unsigned long long>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
        bool plain = header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS;
        // A compressed picture's size does not follow from its dimensions, so everything after the
        // pixel offset is taken.
        unsigned long long needed = plain ? stride * height : available;
        if (!needed || needed > kMaxImageBytes || needed > available)
            return Fail();
        HDC screen = ::GetDC(nullptr);
        void* sectionBits = nullptr;
        m_hSection = plain ? ::CreateDIBSection(screen, m_pInfo, DIB_RGB_COLORS, &sectionBits, nullptr, 0) : nullptr;
        ::ReleaseDC(nullptr, screen);
        if (m_hSection) {
            m_pBits = sectionBits;
        } else {
            m_heapBits.assign(static_cast<size_t>(needed), 0);
            m_pBits = m_heapBits.data();
        }
        stream.Seek(static_cast<LONGLONG>(start + file.bfOffBits), CFwFile::begin);
        if (!ReadAll(stream, m_pBits, static_cast<UINT>(needed)))
            return Fail();
        if (m_hSection && colours) {
            // LOGPALETTE already includes one entry, so the block has one to spare.
            std::vector<BYTE> block(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
            auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
            palette->palVersion = 0x300;
            palette->palNumEntries = static_cast<WORD>(colours);
            // RGBQUAD stores blue first and PALETTEENTRY red first, hence the copy by field.
            for (DWORD i = 0; i < colours; ++i)
                palette->palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
            m_hPalette = ::CreatePalette(palette);
        }
        return true;
    } catch (CFwException* e) {
        // Framework exceptions are caught by pointer and must be released with Delete.
        e->Delete();
        Free();
        return false;
    }
}

void CDibPicture::Draw(HDC dc, int x, int y) {
    if (!m_pInfo)
        return;
    const BITMAPINFOHEADER& header = m_pInfo->bmiHeader;
    int width = header.biWidth, height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // Without a section there is no bitmap to select, so GDI draws straight from the heap block.
    if (!m_hSection) {
        ::StretchDIBits(dc, x, y, width, height, 0, 0, width, height, m_pBits, m_pInfo, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    // Kept between calls with the section selected into it; Free undoes both.
    if (!m_hMemoryDc) {
        HDC screen = ::GetDC(nullptr);
        m_hMemoryDc = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        m_hOldBitmap = ::SelectObject(m_hMemoryDc, m_hSection);
    }
    HPALETTE oldPalette = nullptr;
    // The palette must be realised before the copy for its colours to apply, and is taken out of
    // dc afterwards so that Free can delete it.
    if (m_hPalette) {
        oldPalette = ::SelectPalette(dc, m_hPalette, FALSE);
        ::RealizePalette(dc);
    }
    ::BitBlt(dc, x, y, width, height, m_hMemoryDc, 0, 0, SRCCOPY);
    if (m_hPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
}
