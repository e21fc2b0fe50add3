#include "misc/core/ByteStream.h"

#include <array>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace qn::misc {
namespace {

// Eight tables, so that eight bytes take one step (slicing-by-8): a book of
// 100,000 records is checked on every save and open.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr CrcTables kCrc = MakeCrcTables();

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QN_CRC_FOLDS 1
#define QN_CLMUL __attribute__((target("pclmul,sse4.1")))

QN_CLMUL inline __m128i Load16(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x carried forward over the distance k stands for, plus the next 16 bytes.
QN_CLMUL inline __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// Carry-less multiplication folds 64 bytes a step (Gopal, Ozturk et al.,
// "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ"): the tables
// take about 15 ms for a book of 26 MB, saved and opened whole. c is the CRC
// register (not inverted); n is at least 64 and a multiple of 16.
QN_CLMUL std::uint32_t FoldCrc(const std::uint8_t* p, std::size_t n, std::uint32_t c)
{
    // x^(k) mod P for the fold distances, bit-reflected, and the Barrett pair.
    const __m128i by64 = _mm_set_epi64x(0x01C6E41596, 0x0154442BD4);
    const __m128i by16 = _mm_set_epi64x(0x00CCAA009E, 0x01751997D0);
    const __m128i by4 = _mm_set_epi64x(0, 0x0163CD6124);
    const __m128i barrett = _mm_set_epi64x(0x01F7011641, 0x01DB710641);
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    __m128i x0 = _mm_xor_si128(Load16(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x1 = Load16(p + 16);
    __m128i x2 = Load16(p + 32);
    __m128i x3 = Load16(p + 48);
    for (p += 64, n -= 64; n >= 64; p += 64, n -= 64) {
        x0 = Fold(x0, by64, Load16(p));
        x1 = Fold(x1, by64, Load16(p + 16));
        x2 = Fold(x2, by64, Load16(p + 32));
        x3 = Fold(x3, by64, Load16(p + 48));
    }
    __m128i x = Fold(Fold(Fold(x0, by16, x1), by16, x2), by16, x3);
    for (; n >= 16; p += 16, n -= 16)
        x = Fold(x, by16, Load16(p));
    // 128 bits to 64, to 32 by Barrett reduction.
    x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, by16, 0x10));
    x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32), by4, 0x00));
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10), low32);
    t = _mm_clmulepi64_si128(t, barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool CanFoldCrc()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}
#endif

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t previous)
{
    std::uint32_t c = ~previous;
    const std::uint8_t* p = data.data();
    std::size_t n = data.size();
#ifdef QN_CRC_FOLDS
    if (n >= 64 && CanFoldCrc()) {
        const std::size_t folded = n & ~std::size_t{15};
        c = FoldCrc(p, folded, c);
        p += folded;
        n -= folded;
    }
#endif
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t lo = ReadLe32(p) ^ c;
        const std::uint32_t hi = ReadLe32(p + 4);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^ kCrc[4][lo >> 24] ^
            kCrc[3][hi & 0xFF] ^ kCrc[2][(hi >> 8) & 0xFF] ^ kCrc[1][(hi >> 16) & 0xFF] ^ kCrc[0][hi >> 24];
    }
    for (; n > 0; --n, ++p)
        c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return ~c;
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes)
{
    // resize and copy: GCC 12 at -O3 misreads insert() into an empty vector
    if (bytes.empty())
        return;
    const std::size_t at = out_.size();
    out_.resize(at + bytes.size());
    std::memcpy(out_.data() + at, bytes.data(), bytes.size());
}

void ByteWriter::Utf16Field(std::u16string_view text, std::size_t units)
{
    const std::size_t n = text.size() < units ? text.size() : units;
    Utf16(text.substr(0, n));
    Zeros(2 * (units - n));
}

void ByteWriter::Zeros(std::size_t count)
{
    out_.insert(out_.end(), count, 0);
}

void ByteWriter::PatchU32(std::size_t at, std::uint32_t v)
{
    WriteLe32(out_.data() + at, v);
}

const std::uint8_t* ByteReader::Take(std::size_t count)
{
    if (failed_ || count > in_.size() - pos_) {
        failed_ = true;
        return nullptr;
    }
    const std::uint8_t* p = in_.data() + pos_;
    pos_ += count;
    return p;
}

std::uint8_t ByteReader::U8()
{
    const std::uint8_t* p = Take(1);
    return p ? p[0] : 0;
}

std::uint16_t ByteReader::U16()
{
    const std::uint8_t* p = Take(2);
    return p ? ReadLe16(p) : 0;
}

std::uint32_t ByteReader::U32()
{
    const std::uint8_t* p = Take(4);
    return p ? ReadLe32(p) : 0;
}

std::uint64_t ByteReader::U64()
{
    const std::uint64_t lo = U32();
    const std::uint64_t hi = U32();
    return lo | (hi << 32);
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count)
{
    const std::uint8_t* p = Take(count);
    return p ? std::span<const std::uint8_t>(p, count) : std::span<const std::uint8_t>();
}

std::u16string ByteReader::Utf16(std::size_t units)
{
    if (failed_ || units > Remaining() / 2) {
        failed_ = true;
        return {};
    }
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(U16());
    return text;
}

bool ByteReader::Text(std::u16string& out, std::size_t maxUnits)
{
    const std::uint32_t n = U32();
    if (failed_ || n > maxUnits || n > Remaining() / 2) {
        failed_ = true;
        return false;
    }
    out = Utf16(n);
    return Ok();
}

}  // namespace qn::misc
