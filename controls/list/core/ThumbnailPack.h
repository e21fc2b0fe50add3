#pragma once
// A sample library's small thumbnails in one file beside them: a grid of
// small cells opens the pack once instead of a file per cell (under Wine
// the opening costs more than the reading). Each entry is a plain bitmap
// file whose longer side is at most the pack's side, named after the
// thumbnail file it stands for. Layout, little-endian: "QNTHPAK1", the side,
// the entry count and the directory's size in bytes (u32 each); the
// directory: per entry the name's length in UTF-16 units (u32), the name
// (UTF-16), the entry's offset and size in the file (u32 each); then the
// entries' bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ThumbnailPackIndex {
public:
    // The bytes from the file's start that hold its header and directory,
    // from its first kHeaderSize bytes; 0 when they do not start a pack.
    static constexpr std::size_t kHeaderSize = 20;
    static std::size_t HeadSize(std::span<const std::uint8_t> header);
    // The directory of a pack of fileSize bytes from its head, or nothing
    // unless every entry lies inside the file.
    static std::optional<ThumbnailPackIndex> Read(std::span<const std::uint8_t> head, std::uint64_t fileSize);

    struct Entry {
        std::u16string name;
        std::uint32_t offset = 0, size = 0;
    };
    int Side() const { return m_side; }
    // The entry named name (A-Z and a-z alike, as file names are); null when
    // the pack has none.
    const Entry* Find(std::u16string_view name) const;

private:
    std::vector<Entry> m_entries;
    int m_side = 0;
};

// The pack of the named files' bytes, every one no longer than side.
std::vector<std::uint8_t> WriteThumbnailPack(int side,
                                             const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>& entries);
