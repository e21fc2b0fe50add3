#pragma once
// Reader of the container layout shared by the command table and the key
// tables: a prefix whose first word is the header's offset, then a header
// {u32 size, u32 0, directory entries {u32 offset, u16 element size, u16 count}}.
// Every access is bounds-checked; an entry that does not fit reads as absent.
#include <cstddef>
#include <cstdint>

struct QxContainerEntry {
    const std::uint8_t* data = nullptr;
    std::uint16_t elementSize = 0;
    std::uint16_t count = 0;
    explicit operator bool() const { return data != nullptr; }
    std::uint16_t U16(std::size_t index, std::size_t offset = 0) const;
    std::uint32_t U32(std::size_t index, std::size_t offset = 0) const;
};

class CQxResourceContainer {
public:
    // False when the prefix or the header does not fit in size bytes.
    bool Attach(const void* data, std::size_t size);
    void Reset() { *this = CQxResourceContainer(); }
    bool IsAttached() const { return m_pData != nullptr; }
    const std::uint8_t* Data() const { return m_pData; }
    std::size_t Size() const { return m_nSize; }
    std::uint16_t HeaderOffset() const { return m_nHeader; }
    std::uint32_t HeaderSize() const { return m_nHeaderSize; }
    // Present only when the header holds it, its size and count are nonzero
    // and its elements lie inside the resource.
    QxContainerEntry GetEntry(int index) const;
    // Total size the header's entries claim (header offset + size + arrays).
    std::size_t ClaimedSize(int entries) const;
    // String n of a pool (index entry of 2- or 4-byte offsets, pool of UTF-16
    // units); the empty string when n or its offset is out of range.
    const wchar_t* PoolString(int indexEntry, int poolEntry, unsigned n) const;

private:
    const std::uint8_t* m_pData = nullptr;
    std::size_t m_nSize = 0;
    std::uint16_t m_nHeader = 0;
    std::uint32_t m_nHeaderSize = 0;
};
