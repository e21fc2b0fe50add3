#include "card/CameraFolders.h"

#include <windows.h>

#include <optional>

#include "misc/win/FileFunctions.h"

namespace {

bool IsFloppyRoot(const std::wstring& root) {
    return ::CompareStringOrdinal(root.c_str(), -1, L"a:\\", -1, TRUE) == CSTR_EQUAL ||
           ::CompareStringOrdinal(root.c_str(), -1, L"b:\\", -1, TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring> SystemDriveRoots() {
    std::vector<std::wstring> roots;
    for (std::wstring& root : qn::misc::DriveRoots())
        if (::GetDriveTypeW(root.c_str()) != DRIVE_REMOTE)
            roots.push_back(std::move(root));
    return roots;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Only upper-case extensions count, as the cameras write them.
bool IsCameraPictureName(std::wstring_view name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return false;
    const std::wstring_view extension = name.substr(dot);
    return extension == L".JPG" || extension == L".JPEG" || extension == L".JPE";
}

bool HoldsCameraPicture(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool picture = false;
    do
        picture = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsCameraPictureName(found.cFileName);
    while (!picture && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return picture;
}

}  // namespace

bool IsCameraFolderName(std::wstring_view name) {
    if (name.size() != 8)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (name[i] < L'0' || name[i] > L'9')
            return false;
    if (name[0] == L'0')
        return false;  // the number is 100-999
    for (std::size_t i = 3; i < 8; ++i) {
        const wchar_t ch = name[i];
        if (!((ch >= L'A' && ch <= L'Z') || (ch >= L'0' && ch <= L'9') || ch == L'_'))
            return false;
    }
    return true;
}

std::vector<std::wstring> CameraDriveOrder(const std::vector<std::wstring>& roots, bool withFloppies) {
    std::vector<std::wstring> order;
    for (const std::wstring& root : roots)
        if (!IsFloppyRoot(root))
            order.push_back(root);
    if (withFloppies)
        for (const std::wstring& root : roots)
            if (IsFloppyRoot(root))
                order.push_back(root);
    return order;
}

bool FindCameraImageFolders(std::vector<std::wstring>* folders, bool withFloppies,
                            const std::function<std::vector<std::wstring>()>& roots) {
    for (std::wstring root : CameraDriveOrder(roots ? roots() : SystemDriveRoots(), withFloppies)) {
        if (!root.empty() && root.back() != L'\\')
            root.push_back(L'\\');
        const std::wstring dcim = root + L"DCIM";
        if (!IsFolder(dcim))
            continue;
        if (!folders)
            return true;
        std::optional<std::wstring> first;
        WIN32_FIND_DATAW found{};
        HANDLE search = ::FindFirstFileW((dcim + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsCameraFolderName(found.cFileName))
                    continue;
                const std::wstring folder = dcim + L"\\" + found.cFileName;
                if (!first)
                    first = folder;
                if (HoldsCameraPicture(folder)) {
                    folders->push_back(folder);
                    ::FindClose(search);
                    return true;
                }
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
        if (first)
            folders->push_back(*first);
        return true;
    }
    return false;
}
