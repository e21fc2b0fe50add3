/*
 * Answers thumbnail requests from a pack file in the picture's folder, holding one pack per thread
 * between calls. A request derives the folder, checks the pack's attributes and replaces the held
 * pack when the folder or the stamp differs, which reads the pack's head into an index. The file
 * name is then looked up in that index and the entry's bytes are read at its offset.
 */
#include "controls/list/ThumbnailPackFile.h"

#include <optional>

#include "controls/list/core/ThumbnailPack.h"

namespace {

struct HeldPack {
    HeldPack() = default;
    HeldPack(const HeldPack&) = delete;
    HeldPack& operator=(const HeldPack&) = delete;
    ~HeldPack() {
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
    }

    std::wstring folder;
    WIN32_FILE_ATTRIBUTE_DATA stamp{};
    // An invalid handle with no index marks a folder whose pack is missing or would not open; a
    // file that opened but did not parse keeps its handle.
    HANDLE file = INVALID_HANDLE_VALUE;
    std::optional<ThumbnailPackIndex> index;  // nothing: no pack, or not one of ours
};
// A plain pointer: a thread-local object with a destructor crashes at
// thread exit in this runtime. Threads that read thumbnails let go of it.
thread_local HeldPack* t_held = nullptr;

bool SameStamp(const WIN32_FILE_ATTRIBUTE_DATA& a, const WIN32_FILE_ATTRIBUTE_DATA& b) {
    return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
           ::CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

bool ReadAt(HANDLE file, std::uint64_t offset, void* into, DWORD size) {
    // The handle is synchronous, so the OVERLAPPED only carries the position: offset 0x100000010
    // becomes Offset 0x10 and OffsetHigh 1.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    return ::ReadFile(file, into, size, &read, &at) && read == size;
}

void Open(HeldPack& held, const std::wstring& path) {
    const std::uint64_t size = static_cast<std::uint64_t>(held.stamp.nFileSizeHigh) << 32 | held.stamp.nFileSizeLow;
    // Sharing write and delete lets others rewrite or remove the pack while it is held.
    held.file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held.file == INVALID_HANDLE_VALUE)
        return;
    // The fixed header comes first because it gives the size of the whole head, which is then read
    // again from offset 0.
    std::vector<std::uint8_t> head(ThumbnailPackIndex::kHeaderSize);
    if (size < head.size() || !ReadAt(held.file, 0, head.data(), static_cast<DWORD>(head.size())))
        return;
    const std::size_t headSize = ThumbnailPackIndex::HeadSize(head);
    // The bound keeps a damaged header from asking for a buffer larger than the file.
    if (headSize == 0 || headSize > size)
        return;
    head.resize(headSize);
    if (ReadAt(held.file, 0, head.data(), static_cast<DWORD>(head.size())))
        held.index = ThumbnailPackIndex::Read(head, size);
}

}  // namespace

bool ReadPackedThumbnail(const std::wstring& path, int longestBoxSide, std::vector<BYTE>& bytes) {
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    if (t_held && t_held->folder == folder && t_held->file == INVALID_HANDLE_VALUE && !t_held->index)
        return false;  // asked already: no pack here
    const std::wstring packPath = folder + kThumbnailPackName;
    WIN32_FILE_ATTRIBUTE_DATA stamp{};
    const bool there = ::GetFileAttributesExW(packPath.c_str(), GetFileExInfoStandard, &stamp) &&
                       !(stamp.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!t_held || t_held->folder != folder || !there || !SameStamp(t_held->stamp, stamp)) {
        ForgetThumbnailPack();
        t_held = new HeldPack;
        t_held->folder = folder;
        t_held->stamp = stamp;
        if (there)
            Open(*t_held, packPath);
    }
    if (!t_held->index || longestBoxSide > t_held->index->Side())
        return false;
    const std::wstring name = path.substr(folder.size());
    const ThumbnailPackIndex::Entry* entry =
        t_held->index->Find(std::u16string_view(reinterpret_cast<const char16_t*>(name.c_str()), name.size()));
    if (!entry)
        return false;
    // The buffer is resized before the read, so after a failed read its contents mean nothing.
    bytes.resize(entry->size);
    return ReadAt(t_held->file, entry->offset, bytes.data(), entry->size);
}

void ForgetThumbnailPack() {
    delete t_held;
    t_held = nullptr;
}
