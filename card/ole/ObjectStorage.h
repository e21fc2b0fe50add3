#pragma once
// The storage an embedded object writes itself into, held in memory so that
// the card file can keep it as bytes beside the frame.
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CObjectStorage {
public:
    ~CObjectStorage();
    CObjectStorage(const CObjectStorage&) = delete;
    CObjectStorage& operator=(const CObjectStorage&) = delete;

    // An empty storage; null when memory ran out.
    static std::unique_ptr<CObjectStorage> Create();
    // The storage in `bytes` (copied); null when they are not a storage.
    static std::unique_ptr<CObjectStorage> Open(std::span<const std::uint8_t> bytes);

    IStorage* Storage() const { return storage_; }
    // The storage as it stands after a commit; empty on failure.
    std::vector<std::uint8_t> Bytes() const;

private:
    CObjectStorage() = default;
    ILockBytes* bytes_ = nullptr;
    IStorage* storage_ = nullptr;
};
