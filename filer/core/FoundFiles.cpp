/*
 * Turns a block of bytes into a label and a list of paths. ParseFoundFiles moves one offset
 * through the block, with TextAt taking each zero-ended text and stepping past its zero. A
 * malformed block yields no list at all, not a partial one.
 */
#include "filer/core/FoundFiles.h"

#include <cstring>

#include "misc/core/Cp932.h"

namespace filer {
namespace {

// The zero-ended text at bytes[at], or nothing when no zero ends it inside the block.
std::optional<std::string> TextAt(const char* bytes, std::size_t size, std::size_t& at)
{
    // This keeps size - at from wrapping below; on failure the offset stays where it was.
    if (at >= size)
        return std::nullopt;
    const void* zero = std::memchr(bytes + at, '\0', size - at);
    if (!zero)
        return std::nullopt;
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
    std::string text(bytes + at, end - at);
    at = end + 1;
    return text;
}

}  // namespace

bool IsFullPath(std::u16string_view path)
{
    const auto separator = [](char16_t c) { return c == u'\\' || c == u'/'; };
    // "C:\" is the shortest drive path accepted; "C:a", relative to the drive's current folder, is
    // refused.
    if (path.size() >= 3 && path[1] == u':' && separator(path[2]))
        return (path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z');
    // "\\server\share": a server name, then more.
    return path.size() >= 5 && separator(path[0]) && separator(path[1]) && !separator(path[2]) &&
           path.find_first_of(u"\\/", 2) != std::u16string_view::npos;
}

std::optional<FoundFileList> ParseFoundFiles(const void* data, std::size_t size)
{
    if (!data)
        return std::nullopt;
    const char* bytes = static_cast<const char*>(data);
    std::size_t at = 0;
    FoundFileList list;
    auto label = TextAt(bytes, size, at);
    if (!label || size - at < 4)
        return std::nullopt;
    list.label = std::move(*label);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes + at);
    // Built byte by byte because the count may lie at an unaligned address: bytes 5, 1, 0, 0 give
    // 261.
    const std::uint32_t count = std::uint32_t(raw[0]) | std::uint32_t(raw[1]) << 8 | std::uint32_t(raw[2]) << 16 |
                                std::uint32_t(raw[3]) << 24;
    at += 4;
    // Each name takes at least its zero.
    if (count > kMostFoundFiles || count > size - at)
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto name = TextAt(bytes, size, at);
        if (!name)
            return std::nullopt;
        std::u16string path = qn::misc::Cp932ToUtf16(*name);
        // A name that is not a full path is skipped without failing the block, so paths may hold
        // fewer names than count.
        if (IsFullPath(path))
            list.paths.push_back(std::move(path));
    }
    if (at != size)
        return std::nullopt;
    return list;
}

}  // namespace filer
