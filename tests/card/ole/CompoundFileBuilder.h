/*
 * Builds a minimal compound file in memory whose links all agree, as a starting point for tests
 * that then break one thing. The constructor sizes the buffer, then fills header, allocation table
 * and directory through the little-endian writers. Callers aim their damage with the same offset
 * helpers, so the layout is kept in one place.
 */
#pragma once
// A small compound file built by hand (512-byte sectors): the header, one
// allocation-table sector, one directory sector with the root and one stream
// of `streamSectors` whole sectors. Tests and the fuzzer damage it on purpose.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pctest {

struct CompoundFile {
    static constexpr std::uint32_t kFatSector = 0;
    static constexpr std::uint32_t kDirectorySector = 1;
    static constexpr std::uint32_t kFirstStreamSector = 2;
    std::vector<std::uint8_t> bytes;

    // The header fills the first 512 bytes, so sector 0 starts at 512 and sector 2 at 1536.
    static std::size_t SectorOffset(std::uint32_t sector) { return (static_cast<std::size_t>(sector) + 1) * 512; }
    void Put32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void Put16(std::size_t at, std::uint16_t v)
    {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::size_t FatEntry(std::uint32_t sector) const { return SectorOffset(kFatSector) + 4 * sector; }
    std::size_t DirectoryEntry(std::uint32_t index) const { return SectorOffset(kDirectorySector) + 128 * index; }

    // The one table sector has 128 entries, two of them for the table and the directory, so
    // streamSectors may be at most 126. The default 8 makes 4096 bytes, just reaching the mini
    // stream cutoff.
    explicit CompoundFile(std::uint32_t streamSectors = 8)
    {
        const std::uint32_t sectors = kFirstStreamSector + streamSectors;
        // The offset one past the last sector is the file size: 10 sectors give 5632 bytes.
        bytes.assign(SectorOffset(sectors), 0);
        const std::uint8_t signature[8] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
        for (int i = 0; i < 8; ++i)
            bytes[i] = signature[i];
        Put16(0x18, 0x3e);
        Put16(0x1a, 3);
        Put16(0x1c, 0xfffe);
        Put16(0x1e, 9);
        Put16(0x20, 6);
        Put32(0x2c, 1);                 // allocation-table sectors
        Put32(0x30, kDirectorySector);  // first directory sector
        Put32(0x38, 4096);              // mini stream cutoff
        Put32(0x3c, 0xfffffffe);        // no mini table
        Put32(0x44, 0xfffffffe);        // no index sectors
        for (int i = 0; i < 109; ++i)
            Put32(0x4c + 4 * i, 0xffffffff);
        Put32(0x4c, kFatSector);
        for (std::uint32_t i = 0; i < 128; ++i)
            Put32(FatEntry(i), 0xffffffff);
        Put32(FatEntry(kFatSector), 0xfffffffd);
        Put32(FatEntry(kDirectorySector), 0xfffffffe);
        // Each entry names the next sector and the last ends the chain: with 8 sectors, 2 leads to
        // 3 and so on up to 9.
        for (std::uint32_t i = 0; i < streamSectors; ++i)
            Put32(FatEntry(kFirstStreamSector + i), i + 1 < streamSectors ? kFirstStreamSector + i + 1 : 0xfffffffe);
        // A link left at zero would name entry 0, the root, so all three are set to none before
        // the root gets its child.
        for (std::uint32_t i = 0; i < 4; ++i) {
            Put32(DirectoryEntry(i) + 0x44, 0xffffffff);
            Put32(DirectoryEntry(i) + 0x48, 0xffffffff);
            Put32(DirectoryEntry(i) + 0x4c, 0xffffffff);
        }
        // Root "Root Entry" with one child stream "Data".
        const char16_t root[] = u"Root Entry";
        for (int i = 0; root[i]; ++i)
            Put16(DirectoryEntry(0) + 2 * i, root[i]);
        // Name lengths are in bytes and count the terminator: (10 + 1) * 2 = 22.
        Put16(DirectoryEntry(0) + 0x40, 22);
        bytes[DirectoryEntry(0) + 0x42] = 5;
        Put32(DirectoryEntry(0) + 0x4c, 1);
        Put32(DirectoryEntry(0) + 0x74, 0xfffffffe);
        const char16_t data[] = u"Data";
        for (int i = 0; data[i]; ++i)
            Put16(DirectoryEntry(1) + 2 * i, data[i]);
        Put16(DirectoryEntry(1) + 0x40, 10);
        bytes[DirectoryEntry(1) + 0x42] = 2;
        Put32(DirectoryEntry(1) + 0x74, streamSectors ? kFirstStreamSector : 0xfffffffe);
        Put32(DirectoryEntry(1) + 0x78, streamSectors * 512);
    }
};

} // namespace pctest
