#include "app/commands/AddressFileSearch.h"

#include <filesystem>

#include "app/commands/AddressFileKind.h"

namespace {

constexpr wchar_t kBookPattern[] = L"*.qnr";

bool IsAddressBookKind(int kind) {
    switch (kind) {
    case kAddrFileNative:
    case kAddrFileVersion3:
    case kAddrFileVersion2:
    case kAddrFileStandardV1:
    case kAddrFileSimpleV1:
    case kAddrFileCustomizedV1:
        return true;
    default:
        return false;
    }
}

class FolderWalk {
public:
    FolderWalk(IFileSearchProgress& progress, AddressFileSearchResult& result) : m_progress(progress), m_result(result) {}

    // False once the user stopped the search.
    bool Walk(const std::wstring& folder) {
        m_progress.ShowFolder(folder);
        if (!ListBooks(folder))
            return false;
        WIN32_FIND_DATAW found{};
        HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return !Stopped();
        bool going = true;
        do {
            if (Stopped()) {
                going = false;
                break;
            }
            const DWORD attributes = found.dwFileAttributes;
            // Links are not followed: a link to a folder above would never end.
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_SYSTEM) ||
                (attributes & FILE_ATTRIBUTE_REPARSE_POINT) || found.cFileName[0] == L'.')
                continue;
            going = Walk(folder + found.cFileName + L"\\");
        } while (going && ::FindNextFileW(find, &found));
        ::FindClose(find);
        return going;
    }

private:
    bool Stopped() {
        if (!m_result.aborted && m_progress.PumpMessages())
            m_result.aborted = true;
        return m_result.aborted;
    }

    bool ListBooks(const std::wstring& folder) {
        WIN32_FIND_DATAW found{};
        HANDLE find = ::FindFirstFileW((folder + kBookPattern).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return !Stopped();
        do {
            if (Stopped())
                break;
            if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN))
                continue;
            const std::wstring path = folder + found.cFileName;
            if (IsAddressBookKind(DetectAddressFileKind(std::filesystem::path(path))))
                m_result.paths.push_back(path);
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
        return !m_result.aborted;
    }

    IFileSearchProgress& m_progress;
    AddressFileSearchResult& m_result;
};

}  // namespace

AddressFileSearchResult SearchAddressBookFiles(const std::vector<std::wstring>& roots, IFileSearchProgress& progress) {
    AddressFileSearchResult result;
    FolderWalk walk(progress, result);
    for (std::wstring root : roots) {
        if (!root.empty() && root.back() != L'\\')
            root += L'\\';
        if (!walk.Walk(root))
            break;
    }
    return result;
}

std::vector<std::wstring> DriveRoots(DWORD mask) {
    std::vector<std::wstring> roots;
    for (int drive = 0; drive < 26; ++drive)
        if (mask & (1u << drive))
            roots.push_back(std::wstring(1, static_cast<wchar_t>(L'A' + drive)) + L":\\");
    return roots;
}
