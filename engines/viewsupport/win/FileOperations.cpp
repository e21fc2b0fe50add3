/*
 * Carries out renames, deletions, copies, moves and folder creation on disk and answers with an
 * HRESULT. Copy and move share one path: IntoFolder takes the sources in turn, TargetFor checks a
 * source and builds its target, and a step function then does the work through CopyTree,
 * DeleteTree or the system's own move. The two tree functions recurse through ForEachChild, and
 * paths pass through Extended on their way to the Win32 file functions. A list stops at its first
 * failure, and what was done before it stays done.
 */
#include "viewsupport/win/FileOperations.h"

#include <shellapi.h>

#include "viewsupport/core/DocPath.h"
#include "misc/win/WideText.h"

namespace qn::vda {
namespace {

using qn::misc::ToWide;
using qn::misc::AsU16;

// Call this straight after the failed function, since a later API call may overwrite the thread's
// error. Code 0 becomes E_FAIL because HRESULT_FROM_WIN32(0) is S_OK, and the failure would read
// as success.
HRESULT LastError()
{
    const DWORD e = GetLastError();
    return e == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(e);
}

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(Extended(path).c_str()); }
bool Exists(const std::wstring& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }
// INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would take a missing path
// for a folder.
bool IsFolder(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// True when folder is path itself or lies below it, whatever the letter case. A matching beginning
// counts only if a backslash follows it in folder: for path C:\a, the folder C:\a\b matches and
// C:\ab does not.
bool IsSameOrInside(const std::wstring& path, const std::wstring& folder)
{
    const std::wstring p = ToWide(NormalizePath(AsU16(path)));
    const std::wstring f = ToWide(NormalizePath(AsU16(folder)));
    if (CompareStringOrdinal(p.c_str(), int(p.size()), f.c_str(), int(f.size()), TRUE) == CSTR_EQUAL)
        return true;
    return f.size() > p.size() && f[p.size()] == L'\\' &&
           CompareStringOrdinal(p.c_str(), int(p.size()), f.c_str(), int(p.size()), TRUE) == CSTR_EQUAL;
}

// Hands the entries to fn, without "." and "..", until fn fails, and returns that failure. The
// find handle is closed before the return, so that DeleteTree can then remove the folder it has
// just walked.
template <class Fn>
HRESULT ForEachChild(const std::wstring& folder, Fn fn)
{
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileExW(Extended(JoinName(folder, L"*")).c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, 0);
    // ERROR_FILE_NOT_FOUND means that nothing matched, as in an empty drive root: success without
    // children.
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? S_OK : LastError();
    HRESULT hr = S_OK;
    do {
        if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0)
            hr = fn(data);
    } while (SUCCEEDED(hr) && FindNextFileW(find, &data));
    FindClose(find);
    return hr;
}

// Works from the bottom up, because RemoveDirectoryW takes only an empty folder. When a child
// fails, its folder and the siblings not yet reached stay.
HRESULT DeleteTree(const std::wstring& path)
{
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastError();
    // DeleteFileW refuses a read-only file, so that one bit is cleared first and the others are
    // kept.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(Extended(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    // A link to a folder goes, never what it points at.
    if (IsFolder(attributes) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        const HRESULT hr = ForEachChild(path, [&](const WIN32_FIND_DATAW& d) { return DeleteTree(JoinName(path, d.cFileName)); });
        if (FAILED(hr))
            return hr;
        return RemoveDirectoryW(Extended(path).c_str()) ? S_OK : LastError();
    }
    if (IsFolder(attributes))
        return RemoveDirectoryW(Extended(path).c_str()) ? S_OK : LastError();
    return DeleteFileW(Extended(path).c_str()) ? S_OK : LastError();
}

// Creates a folder before its children, so that a nested copy finds its parent in place. An
// existing target is an error for both kinds: TRUE makes CopyFileW refuse it, and CreateDirectoryW
// does so by itself.
HRESULT CopyTree(const std::wstring& source, const std::wstring& target)
{
    const DWORD attributes = Attributes(source);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastError();
    if (!IsFolder(attributes))
        return CopyFileW(Extended(source).c_str(), Extended(target).c_str(), TRUE) ? S_OK : LastError();
    if (!CreateDirectoryW(Extended(target).c_str(), nullptr))
        return LastError();
    return ForEachChild(source, [&](const WIN32_FIND_DATAW& d) {
        return CopyTree(JoinName(source, d.cFileName), JoinName(target, d.cFileName));
    });
}

// The target of one source in folder, refused when the source's own name
// would leave the folder or the target exists.
HRESULT TargetFor(const std::wstring& source, const std::wstring& folder, std::wstring& target)
{
    const std::wstring name = NameOf(source);
    if (!IsPlainChildName(AsU16(name)))
        return kInvalidName;
    if (!IsFolder(Attributes(folder)))
        return kFolderMissing;
    // Without this the copy would meet its own output: C:\a copied into C:\a\b creates C:\a\b\a,
    // which the walk through b would then find and copy again.
    if (IsSameOrInside(source, folder))
        return E_INVALIDARG;  // a folder into itself
    target = JoinName(folder, name);
    return Exists(target) ? kAlreadyExists : S_OK;
}

}  // namespace

std::wstring Extended(const std::wstring& path) { return ToWide(ToExtendedPath(AsU16(path))); }

std::wstring ParentOf(const std::wstring& path) { return ToWide(ParentPath(AsU16(path))); }

std::wstring NameOf(const std::wstring& path)
{
    const std::wstring n = ToWide(NormalizePath(AsU16(path)));
    const std::size_t slash = n.find_last_of(L"\\/");
    return slash == std::wstring::npos ? n : n.substr(slash + 1);
}

std::wstring JoinName(const std::wstring& folder, const std::wstring& name)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + name;
}

HRESULT RenameItem(const std::wstring& path, const std::wstring& newName)
{
    if (!IsPlainChildName(AsU16(newName)))
        return kInvalidName;
    const std::wstring target = JoinName(ParentOf(path), newName);
    if (NameOf(path) == newName)
        return S_OK;
    // Only a change of case may name the same file.
    if (Exists(target) && CompareStringOrdinal(NameOf(path).c_str(), -1, newName.c_str(), -1, TRUE) != CSTR_EQUAL)
        return kAlreadyExists;
    return MoveFileExW(Extended(path).c_str(), Extended(target).c_str(), 0) ? S_OK : LastError();
}

HRESULT DeleteItems(const std::vector<std::wstring>& paths, bool toRecycleBin)
{
    for (const std::wstring& path : paths) {
        if (!Exists(path))
            return LastError();
        HRESULT hr = E_FAIL;
        // The shell call takes the plain path, not the extended form, hence the limit: 259
        // characters plus the closing zero make MAX_PATH.
        if (toRecycleBin && path.size() < MAX_PATH) {
            std::wstring from = path;
            // This adds one of the zeros; c_str() supplies the other.
            from.push_back(L'\0');  // the list ends with two zeros
            SHFILEOPSTRUCTW op{};
            op.wFunc = FO_DELETE;
            op.pFrom = from.c_str();
            op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
            if (SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted && !Exists(path))
                hr = S_OK;
        }
        // Reached with the starting E_FAIL when the bin was not asked for, the path is too long or
        // the shell did not remove the item.
        if (FAILED(hr))
            hr = DeleteTree(path);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Runs step(source, target) for each path in turn; the first failure ends it.
template <class Step>
HRESULT IntoFolder(const std::vector<std::wstring>& paths, const std::wstring& folder, Step step)
{
    for (const std::wstring& source : paths) {
        std::wstring target;
        // Checked just before its own step, not for the whole list up front: of two sources with
        // the same name, the second finds the target made by the first and ends with
        // kAlreadyExists.
        HRESULT hr = TargetFor(source, folder, target);
        if (SUCCEEDED(hr))
            hr = step(source, target);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CopyItems(const std::vector<std::wstring>& paths, const std::wstring& folder)
{
    return IntoFolder(paths, folder, &CopyTree);
}

HRESULT MoveItems(const std::vector<std::wstring>& paths, const std::wstring& folder)
{
    return IntoFolder(paths, folder, [](const std::wstring& source, const std::wstring& target) {
        // MOVEFILE_COPY_ALLOWED lets a file cross to another drive, but not a folder, which fails
        // with ERROR_NOT_SAME_DEVICE.
        if (MoveFileExW(Extended(source).c_str(), Extended(target).c_str(), MOVEFILE_COPY_ALLOWED))
            return S_OK;
        // A folder to another drive: copy, then remove the original.
        HRESULT hr = GetLastError() == ERROR_NOT_SAME_DEVICE ? CopyTree(source, target) : LastError();
        // A failed copy returns before DeleteTree, so the source is not removed.
        return SUCCEEDED(hr) ? DeleteTree(source) : hr;
    });
}

HRESULT CreateNewFolder(const std::wstring& folder, std::wstring& created)
{
    for (int n = 1; n < 1000; ++n) {
        const std::wstring name = n == 1 ? L"新しいフォルダー" : L"新しいフォルダー (" + std::to_wstring(n) + L")";
        created = JoinName(folder, name);
        // The creation is itself the test for a free name, so nothing can take the name between a
        // check and the call. Only "already exists" moves on to the next number, up to 999; other
        // errors end the search.
        if (CreateDirectoryW(Extended(created).c_str(), nullptr))
            return S_OK;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return LastError();
    }
    return kAlreadyExists;
}

}  // namespace qn::vda
