/*
 * Checks that the chains and the directory tree of a compound file are finite, in range and
 * unshared, and can blank the directory entries outside the tree. Inspect goes from the header to
 * the allocation table, the directory chain, the tree, the mini stream and then the chain of each
 * stream. One `used` bitmap is shared by the walks over regular sectors, so two chains that meet
 * anywhere fail; mini sectors have a bitmap of their own.
 */
#include "card/ole/core/CompoundFileCheck.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace card::ole {

namespace {

constexpr std::uint32_t kEndOfChain = 0xfffffffe;
constexpr std::uint32_t kFree = 0xffffffff;
constexpr std::uint32_t kNoStream = 0xffffffff;
constexpr std::uint32_t kMaxRegular = 0xfffffffa;
// Streams below this size live in mini sectors of 64 bytes: 4095 bytes is mini, 4096 regular.
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::size_t kDirectoryEntry = 128;
constexpr std::array<std::uint8_t, 8> kSignature = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t U32(std::size_t at) const
    {
        // Past the end the result is kFree, which lies above any sector limit, so Walk rejects it
        // as a link.
        if (at + 4 > bytes_.size())
            return kFree;
        return bytes_[at] | (bytes_[at + 1] << 8) | (bytes_[at + 2] << 16) |
               (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    std::uint16_t U16(std::size_t at) const
    {
        return at + 2 > bytes_.size() ? 0 : static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::uint8_t U8(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
};

struct Layout {
    std::size_t sectorSize = 0;
    std::uint32_t sectors = 0; // whole sectors after the header
    // The header fills the first sector-sized block: with 512-byte sectors, sector 0 starts at 512
    // and sector 3 at 2048.
    std::size_t SectorAt(std::uint32_t sector) const { return (static_cast<std::size_t>(sector) + 1) * sectorSize; }
};

// Follows a chain through `table`, marking each link in `used`; the links in
// order go to `chain`. False on a loop, a shared or out-of-range link.
bool Walk(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint32_t limit, std::vector<bool>& used,
          std::vector<std::uint32_t>* chain)
{
    // A start of kEndOfChain is an empty chain and succeeds. Every pass marks a new sector or
    // returns, so at most `limit` links are followed: the chain 5, 7, 5 fails at the second 5.
    for (std::uint32_t at = start; at != kEndOfChain;) {
        if (at >= limit || at >= table.size() || used[at])
            return false;
        used[at] = true;
        if (chain)
            chain->push_back(at);
        at = table[at];
    }
    return true;
}

// Gathers the numbers of the table's own sectors, the first 109 from the header and the rest from
// index sectors, then joins their contents into `fat`. With 512-byte sectors a table sector holds
// 128 entries and an index sector names up to 127 table sectors.
bool ReadAllocationTable(const Reader& in, const Layout& layout, std::vector<std::uint32_t>& fat,
                         std::vector<bool>& used)
{
    const std::uint32_t fatSectors = in.U32(0x2c);
    const std::uint32_t perSector = static_cast<std::uint32_t>(layout.sectorSize / 4);
    // Bounds the lists below by the real file size, whatever count the header claims.
    if (fatSectors == 0 || fatSectors > layout.sectors)
        return false;
    std::vector<std::uint32_t> where;
    for (std::uint32_t i = 0; i < 109 && where.size() < fatSectors; ++i)
        where.push_back(in.U32(0x4c + 4 * i));
    // Further table sectors are listed in a chain of index sectors whose last
    // word names the next.
    std::uint32_t index = in.U32(0x44);
    std::uint32_t indexSectors = in.U32(0x48);
    std::vector<bool> seenIndex(layout.sectors, false);
    while (where.size() < fatSectors) {
        // Stops when the declared number of index sectors is used up, a link leaves the file or an
        // index sector comes round again.
        if (indexSectors-- == 0 || index >= layout.sectors || seenIndex[index])
            return false;
        seenIndex[index] = true;
        const std::size_t base = layout.SectorAt(index);
        for (std::uint32_t i = 0; i + 1 < perSector && where.size() < fatSectors; ++i)
            where.push_back(in.U32(base + 4 * i));
        index = in.U32(base + 4 * (perSector - 1));
    }
    fat.clear();
    for (std::uint32_t sector : where) {
        if (sector >= layout.sectors || used[sector])
            return false;
        // Marked so that no later chain can run through the table itself.
        used[sector] = true;
        const std::size_t base = layout.SectorAt(sector);
        for (std::uint32_t i = 0; i < perSector; ++i)
            fat.push_back(in.U32(base + 4 * i));
    }
    // Entries beyond the last real sector describe nothing and are ignored. A link up to
    // kMaxRegular passes even when it is out of range, because Walk catches it if it is ever
    // followed.
    for (std::uint32_t i = 0; i < layout.sectors && i < fat.size(); ++i)
        if (fat[i] > kMaxRegular && fat[i] != kEndOfChain && fat[i] != kFree && fat[i] != 0xfffffffd &&
            fat[i] != 0xfffffffc)
            return false;
    // The table's and index sectors' own entries are not chains to walk.
    for (std::uint32_t i = 0; i < layout.sectors; ++i)
        if (seenIndex[i])
            used[i] = true;
    return true;
}

struct Entry {
    // 1 is a storage, 2 a stream and 5 the root; any other type inside the tree fails the check.
    std::uint8_t type = 0;
    std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    std::uint32_t start = kEndOfChain;
    std::uint64_t size = 0;
};

// Walks the tree from the root; `reached` marks the entries in it. Only these
// are ever read: the unused entries of a directory sector may hold anything
// (the system's writer leaves them as the memory it grew into).
bool TreeIsSound(const std::vector<Entry>& entries, std::vector<bool>& reached)
{
    reached.assign(entries.size(), false);
    // An explicit stack, so that a deep tree cannot exhaust the call stack. An entry reached a
    // second time fails, which rules out loops and shared branches and bounds the work by the
    // number of entries.
    std::vector<std::uint32_t> pending = {0};
    while (!pending.empty()) {
        const std::uint32_t at = pending.back();
        pending.pop_back();
        if (at == kNoStream)
            continue;
        if (at >= entries.size() || reached[at])
            return false;
        const Entry& e = entries[at];
        if (e.type != 1 && e.type != 2 && e.type != 5)
            return false;
        // The root type must be at entry 0 and nowhere else.
        if ((e.type == 5) != (at == 0))
            return false;
        reached[at] = true;
        pending.push_back(e.left);
        pending.push_back(e.right);
        if (e.type != 2)
            pending.push_back(e.child);
        else if (e.child != kNoStream)
            return false;
    }
    return !entries.empty() && reached[0];
}

} // namespace

namespace {

// The check itself; with `unused`, the offsets of the directory entries
// outside the tree of a sound file.
bool Inspect(std::span<const std::uint8_t> bytes, std::vector<std::size_t>* unused)
{
    const Reader in(bytes);
    if (bytes.size() < 512)
        return false;
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (bytes[i] != kSignature[i])
            return false;
    const std::uint16_t major = in.U16(0x1a);
    const std::uint16_t shift = in.U16(0x1e);
    // Besides the byte order mark, this pins the mini sector size to 64 (a shift of 6) and ties
    // version 3 to 512-byte sectors and version 4 to 4096-byte ones.
    if (in.U16(0x1c) != 0xfffe || in.U16(0x20) != 6 || !((major == 3 && shift == 9) || (major == 4 && shift == 12)))
        return false;
    Layout layout;
    layout.sectorSize = std::size_t{1} << shift;
    if (bytes.size() < 2 * layout.sectorSize)
        return false;
    // The header block is not counted and a partial last sector is dropped: 2100 bytes in 512-byte
    // sectors give 4 - 1 = 3. The size check above keeps this at 1 or more.
    layout.sectors = static_cast<std::uint32_t>(bytes.size() / layout.sectorSize - 1);

    std::vector<std::uint32_t> fat;
    std::vector<bool> used(layout.sectors, false);
    if (!ReadAllocationTable(in, layout, fat, used))
        return false;

    std::vector<std::uint32_t> directory;
    if (!Walk(fat, in.U32(0x30), layout.sectors, used, &directory) || directory.empty())
        return false;
    std::vector<Entry> entries;
    std::vector<std::size_t> offsets;
    for (std::uint32_t sector : directory) {
        const std::size_t base = layout.SectorAt(sector);
        for (std::size_t at = base; at + kDirectoryEntry <= base + layout.sectorSize; at += kDirectoryEntry) {
            Entry e;
            e.type = in.U8(at + 0x42);
            e.left = in.U32(at + 0x44);
            e.right = in.U32(at + 0x48);
            e.child = in.U32(at + 0x4c);
            e.start = in.U32(at + 0x74);
            // The upper half of the size is read only in version 4; in version 3 it is ignored.
            e.size = in.U32(at + 0x78) | (static_cast<std::uint64_t>(major == 4 ? in.U32(at + 0x7c) : 0) << 32);
            entries.push_back(e);
            offsets.push_back(at);
        }
    }
    std::vector<bool> reached;
    if (!TreeIsSound(entries, reached))
        return false;

    // The mini stream lives in the root's chain; small streams in its mini
    // sectors, chained through the mini table.
    std::vector<std::uint32_t> miniStream;
    // With a size of 0 there is no mini stream and the root's start is not followed.
    if (entries[0].size > 0 && !Walk(fat, entries[0].start, layout.sectors, used, &miniStream))
        return false;
    // The chain must hold what the root claims: 1000 bytes need two sectors of 512.
    if (miniStream.size() * layout.sectorSize < entries[0].size)
        return false;
    std::vector<std::uint32_t> miniFatSectors;
    const std::uint32_t miniFatStart = in.U32(0x3c);
    if (miniFatStart != kEndOfChain && !Walk(fat, miniFatStart, layout.sectors, used, &miniFatSectors))
        return false;
    std::vector<std::uint32_t> miniFat;
    for (std::uint32_t sector : miniFatSectors)
        for (std::size_t i = 0; i < layout.sectorSize / 4; ++i)
            miniFat.push_back(in.U32(layout.SectorAt(sector) + 4 * i));
    // Only whole mini sectors can be linked to: a root size of 1000 gives 15.
    const std::uint32_t miniSectors = static_cast<std::uint32_t>(entries[0].size / 64);
    std::vector<bool> miniUsed(miniSectors, false);

    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // An empty stream has no chain to check, so its start is not looked at.
        if (!reached[i] || e.type != 2 || e.size == 0)
            continue;
        std::vector<std::uint32_t> chain;
        // A chain may be longer than its stream needs but not shorter: 100 bytes take two mini
        // sectors, 4096 bytes eight regular ones of 512.
        if (e.size < kMiniCutoff) {
            if (!Walk(miniFat, e.start, miniSectors, miniUsed, &chain) || chain.size() * 64 < e.size)
                return false;
        } else if (!Walk(fat, e.start, layout.sectors, used, &chain) || chain.size() * layout.sectorSize < e.size) {
            return false;
        }
    }
    // Filled only after every check has passed, so an unsound file yields no offsets to blank.
    if (unused)
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!reached[i])
                unused->push_back(offsets[i]);
    return true;
}

} // namespace

bool IsSoundCompoundFile(std::span<const std::uint8_t> bytes) { return Inspect(bytes, nullptr); }

void ClearUnusedDirectoryEntries(std::span<std::uint8_t> bytes)
{
    std::vector<std::size_t> unused;
    // Bytes that fail the check are left exactly as they are.
    if (!Inspect(bytes, &unused))
        return;
    for (std::size_t at : unused) {
        // Zeros alone would make the links point at entry 0, so the twelve bytes of left, right
        // and child are then set to kNoStream.
        std::fill(bytes.begin() + at, bytes.begin() + at + kDirectoryEntry, std::uint8_t{0});
        // A free entry links nowhere.
        std::fill(bytes.begin() + at + 0x44, bytes.begin() + at + 0x50, std::uint8_t{0xff});
    }
}

} // namespace card::ole
