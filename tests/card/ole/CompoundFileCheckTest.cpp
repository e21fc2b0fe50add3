/*
 * Checks the soundness test for compound files and the clearing of unused directory entries. Both
 * tests start from a freshly built file, whose default form has the table in sector 0, the
 * directory in sector 1 and the stream in sectors 2 to 9. The first runs a table of single changes
 * and compares the verdict; the second fills the unused entries with junk, clears them and
 * compares the bytes with a copy taken before.
 */
#include "card/ole/core/CompoundFileCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "card/ole/CompoundFileBuilder.h"

namespace {

using pctest::CompoundFile;

struct Case {
    const char* what;
    // Takes the file by reference, so a case can patch bytes, cut the file short or replace it
    // with one of another size.
    std::function<void(CompoundFile&)> change;
    bool sound;
};

TEST(CompoundFileCheckTest, ChainsAndTreeOfTheObjectStorage)
{
    // The numbers refer to the default file. Pointing entry 5 back at sector 2 makes the chain 2,
    // 3, 4, 5, 2; a size of 9 * 512 asks for one sector more than the chain's 8; cutting at the
    // offset of sector 6 leaves only sectors 2 to 5 of the stream.
    const std::vector<Case> cases = {
        {"as built", [](CompoundFile&) {}, true},
        {"a stream of 40 sectors", [](CompoundFile& f) { f = CompoundFile(40); }, true},
        {"an empty stream", [](CompoundFile& f) { f = CompoundFile(0); }, true},
        {"the header alone", [](CompoundFile& f) { f.bytes.resize(512); }, false},
        {"the signature is wrong", [](CompoundFile& f) { f.bytes[3] = 0; }, false},
        {"byte order mark wrong", [](CompoundFile& f) { f.Put16(0x1c, 0xfeff); }, false},
        {"version 3 with 4096-byte sectors", [](CompoundFile& f) { f.Put16(0x1e, 12); }, false},
        {"no allocation-table sector", [](CompoundFile& f) { f.Put32(0x2c, 0); }, false},
        {"the allocation table past the end", [](CompoundFile& f) { f.Put32(0x4c, 0x0ffffff0); }, false},
        {"more table sectors than listed", [](CompoundFile& f) { f.Put32(0x2c, 2); }, false},
        {"the directory past the end", [](CompoundFile& f) { f.Put32(0x30, 500); }, false},
        {"the directory chain loops on itself",
         [](CompoundFile& f) { f.Put32(f.FatEntry(CompoundFile::kDirectorySector), CompoundFile::kDirectorySector); },
         false},
        {"every sector after the header zeroed",
         [](CompoundFile& f) { std::fill(f.bytes.begin() + 512, f.bytes.end(), 0); }, false},
        {"the stream's chain loops back",
         [](CompoundFile& f) { f.Put32(f.FatEntry(5), CompoundFile::kFirstStreamSector); }, false},
        {"the stream starts in the directory",
         [](CompoundFile& f) { f.Put32(f.DirectoryEntry(1) + 0x74, CompoundFile::kDirectorySector); }, false},
        {"the stream is longer than its chain",
         [](CompoundFile& f) { f.Put32(f.DirectoryEntry(1) + 0x78, 9 * 512); }, false},
        {"the stream's chain runs past the end", [](CompoundFile& f) { f.Put32(f.FatEntry(9), 77); }, false},
        {"the file is cut inside the stream", [](CompoundFile& f) { f.bytes.resize(CompoundFile::SectorOffset(6)); },
         false},
        {"the root is its own child", [](CompoundFile& f) { f.Put32(f.DirectoryEntry(0) + 0x4c, 0); }, false},
        {"the stream is its own sibling", [](CompoundFile& f) { f.Put32(f.DirectoryEntry(1) + 0x48, 1); }, false},
        {"a child names an unused entry", [](CompoundFile& f) { f.Put32(f.DirectoryEntry(1) + 0x44, 2); }, false},
        {"a stream with children", [](CompoundFile& f) { f.Put32(f.DirectoryEntry(1) + 0x4c, 2); }, false},
        {"the first entry is not the root", [](CompoundFile& f) { f.bytes[f.DirectoryEntry(0) + 0x42] = 1; }, false},
        {"an entry of an unknown type", [](CompoundFile& f) { f.bytes[f.DirectoryEntry(1) + 0x42] = 9; }, false},
        // The system's writer leaves the unused entries of a directory sector
        // as the memory it grew into; they are never read.
        {"unused entries hold leftover memory",
         [](CompoundFile& f) {
             // Entries 2 and 3 are unused. The pattern puts 0x0b in the type byte of both, which
             // is neither a stream (2) nor a root (5), so the case passes only if entries outside
             // the tree are not judged.
             for (std::size_t at = f.DirectoryEntry(2); at < f.DirectoryEntry(4); ++at)
                 f.bytes[at] = static_cast<std::uint8_t>(at % 3 ? 0x0b : 0xce);
         },
         true},
        {"an unused entry looks like a stream with a broken chain",
         [](CompoundFile& f) {
             // No link leads to entry 3, so its start sector far past the end must not count
             // against the file.
             f.bytes[f.DirectoryEntry(3) + 0x42] = 2;
             f.Put32(f.DirectoryEntry(3) + 0x74, 0x0ffffff0);
             f.Put32(f.DirectoryEntry(3) + 0x78, 100000);
         },
         true},
        {"a second root inside the tree",
         [](CompoundFile& f) { f.bytes[f.DirectoryEntry(1) + 0x42] = 5; }, false},
        {"the tree reaches an entry of leftover memory",
         [](CompoundFile& f) {
             // The bad type alone would be ignored as leftover; linking entry 2 as a sibling of
             // the stream brings it into the tree, and that makes the file unsound.
             f.bytes[f.DirectoryEntry(2) + 0x42] = 0xce;
             f.Put32(f.DirectoryEntry(1) + 0x48, 2);
         },
         false},
        {"a small stream without a mini table",
         [](CompoundFile& f) { f.Put32(f.DirectoryEntry(1) + 0x78, 100); }, false},
    };
    // Each case gets its own new file, so no damage carries over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompoundFile file;
        c.change(file);
        EXPECT_EQ(card::ole::IsSoundCompoundFile(file.bytes), c.sound);
    }
}

TEST(CompoundFileCheckTest, UnusedEntriesAreClearedAndTheTreeKept)
{
    CompoundFile file;
    // The junk runs from 0xa0 to 0xa6, never 0 or 0xff, so a byte that clearing skipped cannot
    // pass for a cleared one.
    for (std::size_t at = file.DirectoryEntry(2); at < file.DirectoryEntry(4); ++at)
        file.bytes[at] = static_cast<std::uint8_t>(0xa0 + at % 7);
    const std::vector<std::uint8_t> before = file.bytes;
    card::ole::ClearUnusedDirectoryEntries(file.bytes);
    EXPECT_TRUE(card::ole::IsSoundCompoundFile(file.bytes));
    for (std::uint32_t entry : {2u, 3u}) {
        SCOPED_TRACE(entry);
        const std::size_t at = file.DirectoryEntry(entry);
        for (std::size_t i = 0; i < 128; ++i) {
            // The three links, 12 bytes from 0x44 to 0x4f, must read as none (0xffffffff); zeros
            // there would name the root.
            const bool link = i >= 0x44 && i < 0x50;
            ASSERT_EQ(file.bytes[at + i], link ? 0xff : 0) << i;
        }
    }
    // The root, the stream and everything outside the directory stay.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + file.DirectoryEntry(2), file.bytes.begin()));
    // Entry 4 would start where the directory sector ends, at 1536, so this compares the stream's
    // sectors.
    EXPECT_TRUE(std::equal(before.begin() + file.DirectoryEntry(4), before.end(), file.bytes.begin() + file.DirectoryEntry(4)));

    // Bytes that are no sound file are not touched.
    CompoundFile damaged;
    // The stream becomes its own sibling, which makes the file unsound.
    damaged.Put32(damaged.DirectoryEntry(1) + 0x48, 1);
    // A mark in an unused entry, which clearing would have zeroed; if it stays, the file was left
    // alone.
    damaged.bytes[damaged.DirectoryEntry(3) + 5] = 0x77;
    const std::vector<std::uint8_t> kept = damaged.bytes;
    card::ole::ClearUnusedDirectoryEntries(damaged.bytes);
    EXPECT_EQ(damaged.bytes, kept);
}

} // namespace
