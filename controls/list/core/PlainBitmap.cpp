/*
 * Reads, shrinks and writes uncompressed bitmaps. ReadPlainBitmap checks the headers and returns a
 * view into the caller's bytes, which must outlive it; ScalePlainBitmap averages that view into
 * rows running from the top; PlainBitmapFile wraps such rows in a new file. The scaler does not
 * check the view against a buffer size, so it depends on the bounds the reader has established.
 */
#include "controls/list/core/PlainBitmap.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "misc/core/ByteStream.h"

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr int kLargestSide = 20000;

// Built byte by byte, so neither the alignment of p nor the machine's byte order matters.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<PlainBitmap> ReadPlainBitmap(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const std::uint32_t offset = U32(bytes + 10);
    const std::uint32_t headerSize = U32(bytes + 14);
    const auto width = static_cast<std::int32_t>(U32(bytes + 18));
    const auto height = static_cast<std::int32_t>(U32(bytes + 22));
    const std::uint16_t planes = U16(bytes + 26), bits = U16(bytes + 28);
    const std::uint32_t compression = U32(bytes + 30);
    // Only BI_RGB: masks, palettes and compression go to the decoder.
    if (headerSize < kInfoHeader || planes != 1 || (bits != 24 && bits != 32) || compression != 0)
        return std::nullopt;
    // The lower bound on height also makes the negation below safe, since the most negative 32-bit
    // value never reaches it.
    if (width <= 0 || width > kLargestSide || height == 0 || height < -kLargestSide || height > kLargestSide)
        return std::nullopt;
    PlainBitmap picture;
    picture.width = width;
    picture.height = height < 0 ? -height : height;
    picture.bottomUp = height > 0;
    picture.bytesPerPixel = bits / 8;
    // Stored rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 =
    // 16 bytes for 15 bytes of colour.
    picture.stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // Summed in 64 bits, because an offset near 2^32 plus the rows would wrap in 32 and pass the
    // size check.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + picture.stride * static_cast<std::uint64_t>(picture.height);
    if (offset < kFileHeader + headerSize || end > size)
        return std::nullopt;
    picture.pixels = bytes + offset;
    return picture;
}

void ScalePlainBitmap(const PlainBitmap& picture, int width, int height, std::uint8_t* out, std::size_t outStride) {
    if (!picture.pixels || width <= 0 || height <= 0)
        return;
    // The picture pixels [first, last) that thumbnail pixel `at` covers; at least one.
    const auto span = [](int at, int from, int to) {
        // Neighbouring spans meet without gap or overlap: 10 pixels onto 4 give [0,2), [2,5),
        // [5,7), [7,10). When enlarging, 2 onto 4, the minimum of one pixel repeats them: [0,1),
        // [0,1), [1,2), [1,2).
        const int first = static_cast<int>(static_cast<std::int64_t>(at) * from / to);
        const int last = static_cast<int>(static_cast<std::int64_t>(at + 1) * from / to);
        return std::pair{first, std::max(first + 1, last)};
    };
    std::vector<std::pair<int, int>> columns(static_cast<std::size_t>(width));
    int widest = 1;
    for (int x = 0; x < width; ++x) {
        columns[static_cast<std::size_t>(x)] = span(x, picture.width, width);
        widest = std::max(widest, columns[static_cast<std::size_t>(x)].second - columns[static_cast<std::size_t>(x)].first);
    }
    // Rounded averages by multiplying: (sum * inverse[count]) >> 32 is sum / count
    // for every sum a block of at most kExactCount pixels can have.
    constexpr std::uint32_t kExactCount = 4096;
    // An upper bound for the rows in one span, as rounding adds at most one to the quotient;
    // widest, by contrast, is measured.
    const std::uint32_t tallest = static_cast<std::uint32_t>(picture.height / height + 2);
    const std::uint32_t largest = static_cast<std::uint32_t>(widest) * tallest;
    // If a block could exceed kExactCount the table stays empty, and every pixel below takes the
    // plain division instead.
    std::vector<std::uint64_t> inverse(largest <= kExactCount ? largest + 1 : 0);
    // Rounded up so that exact multiples do not fall just short: for count 6 the entry is
    // 715827883, and 12 times it, shifted, gives 2, where 715827882 would give 1. The excess stays
    // harmless because the largest rounded sum, 255 * 4096 + 2048, times 4096 is still below 2^32.
    for (std::uint32_t count = 1; count < inverse.size(); ++count)
        inverse[count] = ((std::uint64_t{1} << 32) + count - 1) / count;
    // Each thumbnail row: the picture rows it covers summed column by column
    // (one run along the stored bytes), then each thumbnail pixel from the
    // columns it covers.
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(picture.width) * 3);
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = span(y, picture.height, height);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = top; sy < bottom; ++sy) {
            // In a bottom-up picture of 10 rows, row 0 from the top is stored row 9.
            const int stored = picture.bottomUp ? picture.height - 1 - sy : sy;
            const std::uint8_t* p = picture.pixels + static_cast<std::size_t>(stored) * picture.stride;
            // With three bytes a pixel the stored row lines up with sums, so one loop serves all
            // channels and stops before the padding.
            if (picture.bytesPerPixel == 3) {
                for (std::size_t i = 0; i < sums.size(); ++i)
                    sums[i] += p[i];
            } else {
                // The fourth byte of each pixel is skipped.
                for (std::size_t x = 0; x < sums.size() / 3; ++x)
                    for (std::size_t c = 0; c < 3; ++c)
                        sums[x * 3 + c] += p[x * 4 + c];
            }
        }
        std::uint8_t* row = out + static_cast<std::size_t>(y) * outStride;
        for (int x = 0; x < width; ++x) {
            const auto [left, right] = columns[static_cast<std::size_t>(x)];
            std::uint64_t sum[3] = {};  // a whole large picture in one pixel passes 2^32
            for (int sx = left; sx < right; ++sx)
                for (int c = 0; c < 3; ++c)
                    sum[c] += sums[static_cast<std::size_t>(sx) * 3 + static_cast<std::size_t>(c)];
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * static_cast<std::uint64_t>(right - left);
            for (int c = 0; c < 3; ++c) {
                // Adding half the count rounds to nearest: a sum of 11 over 4 pixels gives (11 +
                // 2) / 4 = 3.
                const std::uint64_t rounded = sum[c] + count / 2;
                row[x * 3 + c] = static_cast<std::uint8_t>(
                    count < inverse.size() ? (rounded * inverse[count]) >> 32 : rounded / count);
            }
        }
    }
}

std::vector<std::uint8_t> PlainBitmapFile(int width, int height, const std::uint8_t* rows, std::size_t inStride) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t offset = kFileHeader + kInfoHeader;
    // Zero filling supplies the row padding and the header fields not written below, among them
    // the compression field that ReadPlainBitmap requires to be 0.
    std::vector<std::uint8_t> bytes(offset + stride * static_cast<std::size_t>(height), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    using qn::misc::WriteLe16, qn::misc::WriteLe32;
    WriteLe32(&bytes[2], static_cast<std::uint32_t>(bytes.size()));
    WriteLe32(&bytes[10], static_cast<std::uint32_t>(offset));
    WriteLe32(&bytes[14], kInfoHeader);
    WriteLe32(&bytes[18], static_cast<std::uint32_t>(width));
    WriteLe32(&bytes[22], static_cast<std::uint32_t>(height));
    WriteLe16(&bytes[26], 1);
    WriteLe16(&bytes[28], 24);
    WriteLe32(&bytes[34], static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    // The positive height written above means rows stored from the bottom, so the top row goes
    // last.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows + static_cast<std::size_t>(y) * inStride, static_cast<std::size_t>(width) * 3,
                    bytes.begin() + static_cast<std::ptrdiff_t>(offset + static_cast<std::size_t>(height - 1 - y) * stride));
    return bytes;
}
