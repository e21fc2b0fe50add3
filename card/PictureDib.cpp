#include "card/PictureDib.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Larger pictures than this are refused rather than allocated.
constexpr std::uint64_t kMaxDibBytes = 512ull * 1024 * 1024;
}  // namespace

CPictureDib& CPictureDib::operator=(CPictureDib&& other) noexcept {
    if (this != &other)
        Reset(other.Release());
    return *this;
}

HGLOBAL CPictureDib::Release() {
    HGLOBAL memory = m_memory;
    m_memory = nullptr;
    return memory;
}

void CPictureDib::Reset(HGLOBAL memory) {
    if (m_memory)
        ::GlobalFree(m_memory);
    m_memory = memory;
}

BITMAPINFOHEADER CPictureDib::Header() const {
    BITMAPINFOHEADER header{};
    if (!m_memory || ::GlobalSize(m_memory) < sizeof header)
        return header;
    if (const void* p = ::GlobalLock(m_memory)) {
        std::memcpy(&header, p, sizeof header);
        ::GlobalUnlock(m_memory);
    }
    return header;
}

int CPictureDib::Height() const { return static_cast<int>(std::abs(Header().biHeight)); }

int CPictureDib::DpiX() const { return static_cast<int>(std::lround(Header().biXPelsPerMeter * 0.0254)); }

int CPictureDib::DpiY() const { return static_cast<int>(std::lround(Header().biYPelsPerMeter * 0.0254)); }

LONG PelsPerMetre(double dpi) { return dpi > 0 ? static_cast<LONG>(std::lround(dpi / 0.0254)) : 0; }

std::uint32_t DibRowSize(int bitCount, int width) {
    const std::uint64_t w = static_cast<std::uint64_t>(std::max(0, width));
    std::uint64_t bytes = 0;
    switch (bitCount) {
    case 1: bytes = (w + 7) / 8; break;
    case 4: bytes = (w + 1) / 2; break;
    case 8: bytes = w; break;
    case 16: bytes = 2 * w; break;
    case 24: bytes = 3 * w; break;
    case 32: return static_cast<std::uint32_t>(std::min<std::uint64_t>(4 * w, 0xFFFFFFFF));
    default: return 0;
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((bytes + 3) & ~3ull, 0xFFFFFFFF));
}

std::uint32_t DibColourCount(int bitCount) { return bitCount > 0 && bitCount <= 8 ? 1u << bitCount : 0u; }

CPictureDib CreateEmptyDib(int width, int height, int bitCount, const RGBQUAD* palette) {
    bitCount = std::min(bitCount, 24);
    const std::uint32_t row = DibRowSize(bitCount, width);
    if (width <= 0 || height <= 0 || row == 0)
        return {};
    const std::uint32_t colours = DibColourCount(bitCount);
    const std::uint64_t image = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(height);
    const std::uint64_t total = sizeof(BITMAPINFOHEADER) + 4ull * colours + image;
    if (total > kMaxDibBytes)
        return {};
    CPictureDib dib(::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(total)));
    auto* p = dib ? static_cast<std::uint8_t*>(::GlobalLock(dib.Get())) : nullptr;
    if (!p)
        return {};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(image);
    header.biClrUsed = colours;
    std::memcpy(p, &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(p + sizeof header);
    if (palette) {
        std::memcpy(table, palette, colours * sizeof(RGBQUAD));
    } else if (colours) {
        PALETTEENTRY entries[256] = {};
        const UINT got = ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0,
                                             std::min<UINT>(colours, 256), entries);
        for (std::uint32_t i = 0; i < colours; ++i) {
            const PALETTEENTRY e = i < got ? entries[i] : PALETTEENTRY{};
            table[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
        }
    }
    ::GlobalUnlock(dib.Get());
    return dib;
}

CPictureDib CopyToDib(std::span<const std::uint8_t> bytes) {
    CPictureDib dib(bytes.empty() ? nullptr : ::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    void* p = dib ? ::GlobalLock(dib.Get()) : nullptr;
    if (!p)
        return {};
    std::memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(dib.Get());
    return dib;
}

SIZE FitPictureSize(SIZE picture, SIZE box, bool fit) {
    if (box.cx <= 0 || box.cy <= 0)
        return picture;
    if (!fit || picture.cx <= 0 || picture.cy <= 0)
        return box;
    // The side ratios in ten-thousandths; the smaller wins.
    const long long rx = static_cast<long long>(box.cx) * 10000 / picture.cx;
    const long long ry = static_cast<long long>(box.cy) * 10000 / picture.cy;
    const long long r = std::min(rx, ry);
    return SIZE{static_cast<LONG>(std::max(1LL, picture.cx * r / 10000)),
                static_cast<LONG>(std::max(1LL, picture.cy * r / 10000))};
}
