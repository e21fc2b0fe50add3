#include "imageviewer/win/PhotoBoxFile.h"

#include <windows.h>

#include <vector>

namespace qn::iview {

namespace {

bool ReadWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes, bool& exists)
{
    exists = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    exists = true;
    LARGE_INTEGER size{};
    // A store of photo paths stays far below this; anything larger is not ours.
    constexpr LONGLONG kLargestStore = 64LL * 1024 * 1024;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kLargestStore;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(file);
    return ok;
}

void MakeFolderFor(const std::wstring& path)
{
    for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
}

}  // namespace

CPhotoBoxStore ReadPhotoBoxes(const std::wstring& path, bool* damaged)
{
    if (damaged)
        *damaged = false;
    std::vector<std::uint8_t> bytes;
    bool exists = false;
    if (ReadWholeFile(path, bytes, exists))
        if (auto store = CPhotoBoxStore::Parse(bytes))
            return *store;
    if (damaged)
        *damaged = exists;
    return CPhotoBoxStore();
}

bool WritePhotoBoxes(const std::wstring& path, const CPhotoBoxStore& store)
{
    bool damaged = false;
    ReadPhotoBoxes(path, &damaged);
    if (damaged)
        MoveFileExW(path.c_str(), (path + L".damaged").c_str(), MOVEFILE_REPLACE_EXISTING);
    MakeFolderFor(path);
    const std::vector<std::uint8_t> bytes = store.Serialize();
    const std::wstring temporary = path + L".new";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    ok = ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

}  // namespace qn::iview
