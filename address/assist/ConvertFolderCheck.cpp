#include "address/assist/ConvertFolderCheck.h"

namespace {

// A name no user file is likely to bear, made and removed at once.
constexpr wchar_t kProbeName[] = L"~portacd-write-probe-7f3a.tmp";

bool IsDriveRoot(const std::wstring& path) { return path.size() == 2 && path[1] == L':'; }

bool CanWriteIn(const std::wstring& folder)
{
    const std::wstring probe = folder + (folder.back() == L'\\' ? L"" : L"\\") + kProbeName;
    HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    ::DeleteFileW(probe.c_str());
    return true;
}

// Every folder along the path, from the top down.
bool MakeFolders(const std::wstring& path)
{
    for (std::size_t at = path.find(L'\\', 3); ; at = path.find(L'\\', at + 1)) {
        const std::wstring part = path.substr(0, at);
        if (!part.empty() && !IsDriveRoot(part) && ::GetFileAttributesW(part.c_str()) == INVALID_FILE_ATTRIBUTES &&
            !::CreateDirectoryW(part.c_str(), nullptr))
            return false;
        if (at == std::wstring::npos) {
            const DWORD made = ::GetFileAttributesW(path.c_str());
            return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_DIRECTORY);
        }
    }
}

}  // namespace

ConvertFolderCheck CheckConvertFolder(std::wstring typed, const std::function<int(DWORD)>& ask)
{
    ConvertFolderCheck check;
    while (typed.size() > 1 && typed.back() == L'\\' && !(typed.size() == 3 && typed[1] == L':'))
        typed.pop_back();
    if (typed.empty()) {
        check.message = kConvertFolderEmpty;
        return check;
    }
    const std::wstring root = IsDriveRoot(typed) ? typed + L"\\" : typed;
    const DWORD attributes = ::GetFileAttributesW(root.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_READONLY)
            check.message = kConvertFolderNotWritable;
        else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            check.message = kConvertFolderIsFile;
        else if (!CanWriteIn(root))
            check.message = kConvertFolderNotWritable;
        check.taken = check.message == 0;
        check.folder = typed;
        return check;
    }
    if (ask(kConvertFolderMake) != 5)
        return check;
    if (!MakeFolders(typed)) {
        check.message = kConvertFolderNotMade;
        return check;
    }
    check.taken = true;
    check.folder = typed;
    return check;
}
