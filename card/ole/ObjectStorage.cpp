/*
 * Keeps a structured storage on a byte array in global memory. Create starts an empty one, Open
 * copies checked bytes in, and Bytes commits and copies them out again.
 */
#include "card/ole/ObjectStorage.h"

#include <cstring>

#include "card/ole/core/CompoundFileCheck.h"

namespace {

constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

} // namespace

CObjectStorage::~CObjectStorage()
{
    // The storage sits on the byte array and so goes first. Either may be null when Create or Open
    // stopped halfway.
    if (storage_)
        storage_->Release();
    if (bytes_)
        bytes_->Release();
}

std::unique_ptr<CObjectStorage> CObjectStorage::Create()
{
    std::unique_ptr<CObjectStorage> result(new CObjectStorage);
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &result->bytes_)) ||
        FAILED(StgCreateDocfileOnILockBytes(result->bytes_, STGM_CREATE | kMode, 0, &result->storage_)))
        return nullptr;
    return result;
}

std::unique_ptr<CObjectStorage> CObjectStorage::Open(std::span<const std::uint8_t> bytes)
{
    // The system's storage code follows damaged chains for minutes: it is
    // handed only bytes whose chains were checked.
    if (bytes.size() > 0x7fffffff || !card::ole::IsSoundCompoundFile(bytes))
        return nullptr;
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!global)
        return nullptr;
    void* data = GlobalLock(global);
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(global);
    std::unique_ptr<CObjectStorage> result(new CObjectStorage);
    // With TRUE the byte array frees the memory on its last release; only when it was not created
    // does the block have to be freed here.
    if (FAILED(CreateILockBytesOnHGlobal(global, TRUE, &result->bytes_))) {
        GlobalFree(global);
        return nullptr;
    }
    if (StgIsStorageILockBytes(result->bytes_) != S_OK ||
        FAILED(StgOpenStorageOnILockBytes(result->bytes_, nullptr, kMode, nullptr, 0, &result->storage_)))
        return nullptr;
    return result;
}

std::vector<std::uint8_t> CObjectStorage::Bytes() const
{
    std::vector<std::uint8_t> out;
    // The byte array is read directly below, so what the storage still buffers must reach it
    // first.
    if (FAILED(storage_->Commit(STGC_DEFAULT)))
        return out;
    STATSTG stat = {};
    if (FAILED(bytes_->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7fffffff)
        return out;
    out.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULARGE_INTEGER at = {};
    ULONG read = 0;
    if (!out.empty() && (FAILED(bytes_->ReadAt(at, out.data(), static_cast<ULONG>(out.size()), &read)) ||
                         read != out.size()))
        out.clear();
    // Blanks leftover memory in unused entries before the bytes are kept. An empty result passes
    // through unchanged.
    card::ole::ClearUnusedDirectoryEntries(out);
    return out;
}
