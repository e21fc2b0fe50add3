/*
 * Reads and writes the pack's header and directory. A reader first passes the fixed header to
 * HeadSize to learn how many bytes to load, then gives those to Read, which checks every entry
 * against the file's size; Find then looks names up in the result. WriteThumbnailPack computes the
 * directory's size first, because the entries' offsets depend on it.
 */
#include "controls/list/core/ThumbnailPack.h"

#include <algorithm>

#include "misc/core/ByteStream.h"

namespace {

constexpr char kMagic[8] = {'Q', 'N', 'T', 'H', 'P', 'A', 'K', '1'};
constexpr std::size_t kLongestName = 260;
constexpr std::uint32_t kLargestPackSide = 4096;
// An entry's name length, offset and size.
constexpr std::size_t kLeastEntry = 12;
// Limits how much a header can make the caller load: 4u << 20 is 4194304 bytes.
constexpr std::uint32_t kLargestDirectory = 4u << 20;

char16_t Folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

std::size_t ThumbnailPackIndex::HeadSize(std::span<const std::uint8_t> header) {
    if (header.size() < kHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), header.begin()))
        return 0;
    const std::uint32_t directory = qn::misc::ReadLe32(header.data() + 16);
    return directory <= kLargestDirectory ? kHeaderSize + directory : 0;
}

std::optional<ThumbnailPackIndex> ThumbnailPackIndex::Read(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    const std::size_t headSize = HeadSize(head);
    // HeadSize vouches only for the header, so the directory's presence in head is checked here.
    if (headSize == 0 || head.size() < headSize || fileSize < headSize)
        return std::nullopt;
    qn::misc::ByteReader in(head.subspan(sizeof(kMagic), headSize - sizeof(kMagic)));
    ThumbnailPackIndex index;
    const std::uint32_t side = in.U32(), count = in.U32();
    in.U32();  // the directory's size, read above
    // A count the directory cannot hold is refused before anything is reserved for it.
    if (!in.Ok() || side == 0 || side > kLargestPackSide || count > in.Remaining() / kLeastEntry)
        return std::nullopt;
    index.m_side = static_cast<int>(side);
    index.m_entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        if (!in.Text(entry.name, kLongestName) || entry.name.empty())
            return std::nullopt;
        entry.offset = in.U32();
        entry.size = in.U32();
        // The order matters: once offset is known not to pass fileSize, the subtraction cannot
        // wrap, and no sum of offset and size is needed.
        if (!in.Ok() || entry.offset < headSize || entry.offset > fileSize || entry.size > fileSize - entry.offset)
            return std::nullopt;
        index.m_entries.push_back(std::move(entry));
    }
    return index;
}

const ThumbnailPackIndex::Entry* ThumbnailPackIndex::Find(std::u16string_view name) const {
    // This form of std::equal compares lengths too, so a mere prefix does not match. Of duplicate
    // names the first wins, and the pointer is good only while the index lives unchanged.
    for (const Entry& entry : m_entries)
        if (std::equal(entry.name.begin(), entry.name.end(), name.begin(), name.end(),
                       [](char16_t a, char16_t b) { return Folded(a) == Folded(b); }))
            return &entry;
    return nullptr;
}

std::vector<std::uint8_t> WriteThumbnailPack(
    int side, const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>& entries) {
    std::size_t directory = 0;
    for (const auto& [name, bytes] : entries)
        directory += 4 + name.size() * 2 + 8;
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    qn::misc::ByteWriter writer(out);
    writer.U32(static_cast<std::uint32_t>(side));
    writer.U32(static_cast<std::uint32_t>(entries.size()));
    writer.U32(static_cast<std::uint32_t>(directory));
    // Offsets count from the file's start: two such entries make a directory of 44 bytes, so the
    // first one's data begins at 64.
    std::size_t offset = ThumbnailPackIndex::kHeaderSize + directory;
    for (const auto& [name, bytes] : entries) {
        writer.Text(name);
        writer.U32(static_cast<std::uint32_t>(offset));
        writer.U32(static_cast<std::uint32_t>(bytes.size()));
        offset += bytes.size();
    }
    // Same order as the directory loop, since the offsets were added up in that order.
    for (const auto& [name, bytes] : entries)
        writer.Bytes(bytes);
    return out;
}
