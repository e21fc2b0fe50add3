#pragma once
// Memory blocks handed to the program: movable global memory on Windows,
// whose size (GlobalSize) is the length the program writes out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace qn::pcx {

// A block holding exactly bytes, or (withCount) a 32-bit byte count followed
// by bytes; null when memory is short.
void* NewMemoryBlock(std::span<const std::uint8_t> bytes, bool withCount);
std::size_t MemoryBlockSize(void* block);
// The block's bytes while locked.
void* LockMemoryBlock(void* block);
void UnlockMemoryBlock(void* block);
void FreeMemoryBlock(void* block);

// What a new block holds, written at `at` (BlockBytes long).
inline std::size_t BlockBytes(std::span<const std::uint8_t> bytes, bool withCount)
{
    return bytes.size() + (withCount ? 4 : 0);
}
inline void FillMemoryBlock(unsigned char* at, std::span<const std::uint8_t> bytes, bool withCount)
{
    if (withCount) {
        const auto count = static_cast<std::uint32_t>(bytes.size());
        for (int i = 0; i < 4; ++i)
            *at++ = static_cast<unsigned char>(count >> (8 * i));
    }
    if (!bytes.empty())
        std::memcpy(at, bytes.data(), bytes.size());
}

// A block the engine keeps (freed when replaced or when the holder goes).
class KeptMemoryBlock {
public:
    KeptMemoryBlock() = default;
    ~KeptMemoryBlock() { Reset(nullptr); }
    KeptMemoryBlock(const KeptMemoryBlock&) = delete;
    KeptMemoryBlock& operator=(const KeptMemoryBlock&) = delete;
    void* Get() const { return block_; }
    void Reset(void* block)
    {
        if (block_)
            FreeMemoryBlock(block_);
        block_ = block;
    }

private:
    void* block_ = nullptr;
};

}  // namespace qn::pcx
