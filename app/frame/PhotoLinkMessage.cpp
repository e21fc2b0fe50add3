/*
 * Checks a received block and takes four strings out of it, all or nothing. The id, size and
 * marker are tested first; then each offset is read, and WideAt must find a NUL-ended string there
 * before it is converted.
 */
#include "app/frame/PhotoLinkMessage.h"

#include "misc/core/ByteStream.h"
#include "misc/core/Cp932.h"

namespace {

constexpr char16_t kMarker[] = u"qn:PORTACDFLICKR";
constexpr std::size_t kOffsetsAt = 34;

// The NUL-ended wide string at that offset, when it ends inside the data.
std::optional<std::u16string> WideAt(std::span<const std::uint8_t> data, std::size_t at) {
    std::u16string text;
    while (at + 1 < data.size()) {
        char16_t c = static_cast<char16_t>(qn::misc::ReadLe16(data.data() + at));
        if (c == 0)
            return text;
        text.push_back(c);
        at += 2;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::array<std::string, 4>> ParsePhotoLinkData(std::uint64_t id, std::span<const std::uint8_t> data) {
    if (id != kPhotoLinkDataId || data.size() < kPhotoLinkMinSize)
        return std::nullopt;
    std::optional<std::u16string> marker = WideAt(data, 0);
    if (!marker || *marker != kMarker)
        return std::nullopt;
    std::array<std::string, 4> strings;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = kOffsetsAt + 4 * i;
        std::uint32_t offset = 0;
        // The offset is stored low byte first, so it is built from the top byte down: 10 02 00 00
        // gives 0x210. The last offset takes bytes 46 to 49, which the minimum size of 58 covers.
        for (int b = 3; b >= 0; --b)
            offset = (offset << 8) | data[at + static_cast<std::size_t>(b)];
        std::optional<std::u16string> text = WideAt(data, offset);
        if (!text)
            return std::nullopt;
        strings[i] = qn::misc::Utf16ToCp932(*text);
    }
    return strings;
}
