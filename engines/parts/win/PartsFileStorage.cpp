/*
 * Moves whole library files between disc and a byte string through Win32 calls, reporting failure
 * as a plain false, and gives a newly opened list ownership of such a storage.
 */
#include "parts/win/PartsFileStorage.h"

#include <windows.h>

#include "parts/core/PartsFile.h"
#include "parts/core/PcxpLists.h"

namespace qn::parts {

namespace {

// wchar_t is 16 bits wide on Windows, so the UTF-16 units serve unchanged; the pointer lasts only
// while path is alive and unmodified.
const wchar_t* WidePath(const std::u16string& path) { return reinterpret_cast<const wchar_t*>(path.c_str()); }

}  // namespace

bool PartsFileStorage::Read(const std::u16string& path, std::string& bytes) {
    bytes.clear();
    HANDLE file = ::CreateFileW(WidePath(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // Checked before the resize, so an oversized file is refused without allocating for it.
    bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              static_cast<unsigned long long>(size.QuadPart) <= kMaxPartsFileSize;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read; a short read counts as failure.
        ok = bytes.empty() ||
             (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
    }
    ::CloseHandle(file);
    if (!ok)
        bytes.clear();
    return ok;
}

bool PartsFileStorage::Write(const std::u16string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    const std::u16string temp = path + u".new";
    HANDLE file = ::CreateFileW(WidePath(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Flushed before the rename, or the final name could point at data not yet on disc. The handle
    // shares nothing, so it must also be closed before the move.
    bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && ::FlushFileBuffers(file);
    ::CloseHandle(file);
    ok = ok && ::MoveFileExW(WidePath(temp), WidePath(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        ::DeleteFileW(WidePath(temp));
    return ok;
}

}  // namespace qn::parts

PCXP_HANDLE PCXP_OpenList() { return qn::parts::OpenPartsList(std::make_unique<qn::parts::PartsFileStorage>()); }
