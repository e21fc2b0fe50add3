/*
 * Looks up the program's folders and turns a block of global memory into a file in the work
 * folder. An export runs through ExportToTempFile: folder, base name and extension settle a free
 * path first, and then the data is fetched and written under a temporary name that is renamed at
 * the end. Paths are wide strings inside; code page 932 text from the settings, the folder module
 * and 8-bit callers is converted on the way in. The rest passes used files on to the recent lists
 * and makes paths fit for 8-bit command lines.
 */
#include "services/content/FileHelpers.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <shlobj.h>

#include "services/settings/ProfileStore.h"
#include "services/content/RecentFileList.h"
#include "misc/core/Cp932.h"
#include "uilib/text/WideString.h"
#include "uilib/base/ProgramFolder.h"
#include "misc/win/ScopedHandle.h"

namespace fs = std::filesystem;

namespace {

using GetFolderFunction = HRESULT(WINAPI*)(const char*, char*, int);

constexpr int kMaxUniqueNumber = 100000;

// A folder of that name counts as existing too, so a unique name never collides with one.
bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

bool GetSetupFolder(const char* valueName, CString& out) {
    CProfileReader reader;
    if (!reader.Open("Common\\Setup\\Folder"))
        return false;
    // The call without a buffer only asks for the size to allocate.
    int size = reader.GetString(nullptr, valueName, nullptr, 0, nullptr);
    bool ok = false;
    if (size > 0) {
        // The extra zero byte is not announced to the reader, so the text stays terminated even if
        // all size bytes are filled.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
        ok = reader.GetString(nullptr, valueName, buffer.data(), static_cast<std::uint32_t>(size), nullptr) > 0;
        if (ok)
            out = buffer.data();
    }
    reader.Close();
    return ok;
}

std::wstring GetInstallFolder() {
    CString folder;
    if (GetSetupFolder("PORTACD", folder))
        return Cp932ToWide(static_cast<const char*>(folder));
    return GetProgramFolderPath();
}

bool GetUserFolder(const std::wstring& programFolder, const char* key, int mode, std::wstring& path) {
    fs::path module = fs::path(programFolder) / L"Qnfolder.dll";
    // With a full path this flag makes Windows look for the module's own dependencies beside it,
    // so programFolder must be absolute.
    HMODULE library = ::LoadLibraryExW(module.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library)
        return false;
    // The function is fetched by ordinal 1, not by name.
    auto function = reinterpret_cast<GetFolderFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, MAKEINTRESOURCEA(1))));
    char buffer[MAX_PATH + 1] = {};
    // Any non-negative HRESULT is success. On failure path keeps what the caller had in it.
    bool ok = function && function(key, buffer, mode) >= 0;
    ::FreeLibrary(library);
    if (ok)
        path = Cp932ToWide(buffer);
    return ok;
}

bool GetUserFolderOrDefault(const std::wstring& programFolder, const char* key, int mode, std::wstring& path) {
    if (GetUserFolder(programFolder, key, mode, path))
        return true;
    // Without the folder module: the place the module gives, so that what is
    // kept now is found once it is installed.
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) || !appData[0])
        return false;
    // The key must be relative: joining an absolute one would replace the application data folder.
    path = (fs::path(appData) / L"Corvanta" / Cp932ToWide(key)).wstring();
    return true;
}

bool GetTempFileBasePath(std::wstring& folder) {
    return GetUserFolderOrDefault(GetProgramFolderPath(), "PORTACD\\WORK", 3, folder);
}

bool GetTempFileBase(std::wstring& folder) {
    if (!GetTempFileBasePath(folder))
        return false;
    std::error_code ec;
    // The result is ignored because create_directories also returns false for a folder that is
    // already there; the is_directory test decides.
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

std::wstring MakeTempFileName(const std::wstring& folder, const std::wstring& base) {
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + base + L".tmp";
}

std::wstring GetExtensionOfName(const std::wstring& name) {
    std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

std::wstring NormalizeExtension(const std::wstring& extension) {
    return ::lstrcmpiW(extension.c_str(), L"JPE") == 0 ? std::wstring(L"jpg") : extension;
}

std::wstring MakeUniqueFileName(const std::wstring& path) {
    // The extension is that of the file name, not of a dotted folder.
    std::size_t slash = path.find_last_of(L"\\/");
    std::size_t dot = path.rfind(L'.');
    // In "C:\a.b\card" the last dot lies before the last slash, so there is no extension and the
    // first candidate is "C:\a.b\card1".
    if (dot != std::wstring::npos && slash != std::wstring::npos && dot < slash)
        dot = std::wstring::npos;
    const std::wstring stem = dot == std::wstring::npos ? path : path.substr(0, dot);
    // ext keeps its dot: "card.jpg" splits into "card" and ".jpg", giving "card1.jpg", then
    // "card2.jpg". The unnumbered path is not tried here; ExportToTempFile tests it beforehand.
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : path.substr(dot);
    for (int n = 1; n < kMaxUniqueNumber; ++n) {
        std::wstring candidate = stem + std::to_wstring(n) + ext;
        if (!Exists(candidate))
            return candidate;
    }
    return {};
}

int WriteGlobalBlockToFile(const std::wstring& path, const void* data, std::int64_t size, std::size_t available) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!bytes)
        return 0;
    // Example: a 14-byte block whose first word is 4 leaves 10 bytes available, and the 4 bytes
    // after the word are written.
    if (size == -1) {
        if (available < sizeof(std::uint32_t))
            return -1;
        std::uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        bytes += sizeof word;
        available -= sizeof word;
        // Read as signed, so a word of 0xFFFFFFFF becomes -1 and ends below as nothing to write.
        size = static_cast<std::int32_t>(word);
    }
    // Must come before the comparison with available, where a negative size cast to unsigned would
    // turn huge.
    if (size <= 0)
        return 0;
    if (static_cast<std::uint64_t>(size) > available)
        return -1;  // a size word that claims more than the block would read past it

    // Being in the same folder, the part file can be renamed onto path without a copy across
    // volumes, and path never shows a half-written file.
    const std::wstring temp = path + L".part";
    qn::misc::UniqueHandle file{
        ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file)
        return -1;
    DWORD written = 0;
    // A short write counts as failure, and the flush puts the data on disk before the rename makes
    // it visible.
    BOOL ok = ::WriteFile(file.Get(), bytes, static_cast<DWORD>(size), &written, nullptr) &&
              written == static_cast<DWORD>(size) && ::FlushFileBuffers(file.Get());
    // The file was opened without sharing, so neither the rename nor the delete below could
    // succeed while the handle is open.
    file.Reset();  // closed before the rename
    if (!ok || !::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temp.c_str());
        return -1;
    }
    return static_cast<int>(size);
}

bool CTempFileExporter::WriteBytes(const std::wstring& path, const void* data, std::size_t size) {
    // Zero bytes written also gives false, so an empty block counts as no export.
    return WriteGlobalBlockToFile(path, data, static_cast<std::int64_t>(size), size) > 0;
}

std::wstring ExportToTempFile(CTempFileExporter& exporter, void* source, LPARAM argument) {
    std::wstring folder;
    if (!exporter.GetTempFolder(folder))
        return {};
    // The base name may not lead out of the work folder.
    const std::wstring base = exporter.GetBaseName();
    if (base.empty() || base.find_first_of(L"\\/:") != std::wstring::npos || base == L"..")
        return {};
    std::wstring path = MakeTempFileName(folder, base);
    const std::wstring text = exporter.GetExtension(source, argument);
    if (text.empty())
        return {};
    const std::wstring ext = NormalizeExtension(GetExtensionOfName(text));
    // MakeTempFileName ends the path in "tmp", and these three characters give way to the
    // extension: "card.tmp" with a text of "photo.JPE" becomes "card.jpg".
    path.replace(path.size() - 3, 3, ext);
    if (Exists(path)) {
        path = MakeUniqueFileName(path);
        if (path.empty())
            return {};
    }
    // Asked for last, so that none of the early returns above has a handle to release.
    HGLOBAL handle = exporter.GetData(source, argument);
    if (!handle)
        return {};
    bool written = false;
    if (void* block = ::GlobalLock(handle)) {
        written = exporter.WriteBytes(path, block, ::GlobalSize(handle));
        ::GlobalUnlock(handle);
    }
    // Runs even when locking or writing failed; unless the exporter keeps the handle, it is owned
    // here.
    if (!exporter.KeepsData())
        ::GlobalFree(handle);
    return written ? path : std::wstring();
}

const CSprData* GetElementByName(const CSprData& value, const CSprString& name) {
    return value.Find(name.View());
}

void AddToShellRecentDocuments(const char* path) {
    if (path)
        AddToShellRecentDocuments(Cp932ToWide(path));
}

void AddToShellRecentDocuments(const std::wstring& path) {
    if (path.empty() || ::_wcsnicmp(path.c_str(), L"http://", 7) == 0 || ::_wcsnicmp(path.c_str(), L"ftp://", 6) == 0)
        return;
    // The shell list needs a full path, so a relative one is completed from the current directory.
    wchar_t full[MAX_PATH * 2] = {};
    if (::GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr) == 0)
        return;
    ::SHAddToRecentDocs(SHARD_PATHW, full);
}

bool AddToRecentFiles(CRecentFileList& list, const char* path, int kind) {
    if (!path || !*path)
        return false;
    // The result tells only about the program's own list; the shell's list is updated even when
    // this fails.
    bool written = list.AddToRecentFiles(path, kind);
    AddToShellRecentDocuments(path);
    return written;
}

bool AddToRecentFiles(CRecentFileList& list, const std::wstring& path, int kind) {
    if (path.empty())
        return false;
    const bool written = list.AddToRecentFiles(path, kind);
    AddToShellRecentDocuments(path);
    return written;
}

std::string PathForEightBitLine(const std::wstring& path)
{
    const auto eightBit = [](const std::wstring& text, bool& mapped) {
        return qn::misc::Utf16ToCp932(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()), &mapped);
    };
    bool mapped = true;
    std::string bytes = eightBit(path, mapped);
    if (mapped)
        return bytes;
    // Asked without a buffer, the call returns the length including the terminator, or 0 when it
    // fails, for example for a missing file.
    const DWORD needed = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    std::wstring shortForm(needed, L'\0');
    const DWORD length = needed ? ::GetShortPathNameW(path.c_str(), shortForm.data(), needed) : 0;
    // Success returns the length without the terminator, so 12 needed gives at most 11; 12 or more
    // means the path grew between the calls. The fallback is the first conversion, with its
    // unmappable characters lost.
    if (length == 0 || length >= needed)
        return bytes;
    shortForm.resize(length);
    bool shortMapped = false;
    std::string shortBytes = eightBit(shortForm, shortMapped);
    // A short form can itself hold characters outside code page 932, so it is used only if it
    // converts whole.
    return shortMapped ? shortBytes : bytes;
}
