/*
 * Reads a block of little-endian tables in place: a length-prefixed prefix, a directory of 8-byte
 * entries, then the table data. Attach checks the outer sizes and keeps a pointer, not a copy, so
 * the memory must outlive the container and every entry or string taken from it. GetEntry checks
 * each table's bounds on request, and PoolString builds on it to resolve strings. Bad input yields
 * empty entries, zeros or empty strings.
 */
#include "uilib/commands/QxResourceContainer.h"

#include <cstring>

#include "misc/core/ByteStream.h"

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {
const wchar_t kEmpty[] = L"";
}  // namespace

// The offset is in bytes within one element: with 8-byte elements, 6 is the last that fits. Zero
// can therefore mean either a stored zero or a failed check.
std::uint16_t QxContainerEntry::U16(std::size_t index, std::size_t offset) const {
    if (!data || index >= count || offset + 2 > elementSize) return 0;
    return ReadLe16(data + index * elementSize + offset);
}

std::uint32_t QxContainerEntry::U32(std::size_t index, std::size_t offset) const {
    if (!data || index >= count || offset + 4 > elementSize) return 0;
    return ReadLe32(data + index * elementSize + offset);
}

bool CQxResourceContainer::Attach(const void* data, std::size_t size) {
    Reset();
    auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes || size < 2) return false;
    std::uint16_t header = ReadLe16(bytes);
    // The first word is the prefix length, itself included; a prefix of 74 needs at least 82
    // bytes, as the directory header takes 8 more.
    if (header < 2 || static_cast<std::size_t>(header) + 8 > size) return false;
    std::uint32_t headerSize = ReadLe32(bytes + header);
    if (headerSize < 8 || header + static_cast<std::size_t>(headerSize) > size) return false;
    m_pData = bytes;
    m_nSize = size;
    m_nHeader = header;
    m_nHeaderSize = headerSize;
    return true;
}

QxContainerEntry CQxResourceContainer::GetEntry(int index) const {
    QxContainerEntry entry;
    // Entry 0 needs a directory of 16 bytes, entry 1 needs 24.
    if (!m_pData || index < 0 || m_nHeaderSize < 16u + 8u * static_cast<unsigned>(index)) return entry;
    const std::uint8_t* dir = m_pData + m_nHeader + 8 + 8 * index;
    std::uint32_t offset = ReadLe32(dir);
    std::uint16_t elementSize = ReadLe16(dir + 4);
    std::uint16_t count = ReadLe16(dir + 6);
    if (!elementSize || !count) return entry;
    std::size_t start = static_cast<std::size_t>(m_nHeader) + m_nHeaderSize + offset;
    // Testing start first keeps the subtraction from wrapping below zero.
    if (start > m_nSize || static_cast<std::size_t>(elementSize) * count > m_nSize - start) return entry;
    entry.data = m_pData + start;
    entry.elementSize = elementSize;
    entry.count = count;
    return entry;
}

// Adds up sizes without checking table bounds or counting gaps between tables; only the low 16
// bits of the directory size count.
std::size_t CQxResourceContainer::ClaimedSize(int entries) const {
    if (!m_pData) return 0;
    std::size_t total = static_cast<std::size_t>(m_nHeader) + (m_nHeaderSize & 0xFFFF);
    for (int i = 0; i < entries && 16u + 8u * i <= m_nHeaderSize; ++i) {
        const std::uint8_t* dir = m_pData + m_nHeader + 8 + 8 * i;
        total += static_cast<std::size_t>(ReadLe16(dir + 4)) * ReadLe16(dir + 6);
    }
    return total;
}

const wchar_t* CQxResourceContainer::PoolString(int indexEntry, int poolEntry, unsigned n) const {
    QxContainerEntry index = GetEntry(indexEntry);
    QxContainerEntry pool = GetEntry(poolEntry);
    if (!index || !pool || n >= index.count || pool.elementSize != 2) return kEmpty;
    // Offsets count 16-bit units, not bytes; an index of any other width selects the string at
    // offset 0.
    std::uint32_t offset = index.elementSize == 2 ? index.U16(n) : index.elementSize == 4 ? index.U32(n) : 0;
    if (offset >= pool.count) return kEmpty;
    // The pool must hold the terminator, or the string is treated as empty.
    for (std::uint32_t i = offset; i < pool.count; ++i) {
        if (pool.U16(i) == 0) {
            static_assert(sizeof(wchar_t) == 2, "UTF-16 pools are read in place");
            const void* p = pool.data + offset * 2;
            if (reinterpret_cast<std::uintptr_t>(p) % alignof(wchar_t)) return kEmpty;
            return static_cast<const wchar_t*>(p);
        }
    }
    return kEmpty;
}
