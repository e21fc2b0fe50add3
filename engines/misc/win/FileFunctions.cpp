/*
 * Wraps the Win32 file calls in two layers: WinFileSystem answers probes and creates files for the
 * portable code, and the free functions take wide strings and pass to that code or straight to
 * Windows. Text is converted between wchar_t and UTF-16 at this border.
 */
#include "misc/win/FileFunctions.h"

#include "misc/win/ScopedHandle.h"
#include "misc/win/WideText.h"

namespace qn::misc {

IFileSystem::Kind WinFileSystem::Probe(std::u16string_view path) const
{
    // Any failure to read the attributes counts as Missing, not just an absent path.
    const DWORD attrs = GetFileAttributesW(ToWide(path).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return Kind::Missing;
    return (attrs & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
}

IFileSystem::CreateResult WinFileSystem::CreateNewFile(std::u16string_view path)
{
    // CREATE_NEW makes the existence test and the creation one step, so two callers cannot both be
    // told they created the same file.
    if (const UniqueHandle h{CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr)})
        return CreateResult::Created;
    // Read before Probe runs, since its own system call can replace the error code.
    const DWORD error = GetLastError();
    // A folder of that name answers "access denied": step past it too.
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        (error == ERROR_ACCESS_DENIED && Probe(path) != Kind::Missing))
        return CreateResult::Exists;
    return CreateResult::Failed;
}

bool FileExists(const wchar_t* path)
{
    WinFileSystem fs;
    return path && FileExists(fs, FromWide(path));
}

bool FileTest(const wchar_t* path) { return FileExists(path); }

DWORD GetAttributes(const wchar_t* path) { return path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES; }

HANDLE FindFirst(const wchar_t* pattern, WIN32_FIND_DATAW* data)
{
    if (!pattern || !data)
        return INVALID_HANDLE_VALUE;
    return FindFirstFileW(pattern, data);
}

bool FindNext(HANDLE find, WIN32_FIND_DATAW* data)
{
    return find != INVALID_HANDLE_VALUE && data && FindNextFileW(find, data) != FALSE;
}

void FindEnd(HANDLE find)
{
    if (find != INVALID_HANDLE_VALUE && find != nullptr)
        FindClose(find);
}

bool MakeTempFileName(const wchar_t* folder, const wchar_t* prefix, std::wstring& path)
{
    if (!folder || !*folder)
        return false;
    WinFileSystem fs;
    std::u16string made;
    // Mixing in the process id makes processes that start in the same tick begin from different
    // seeds.
    const std::uint32_t seed = GetTickCount() ^ (GetCurrentProcessId() << 4);
    if (!MakeTempFileName(fs, FromWide(folder), FromWide(prefix), seed, made))
        return false;
    // path changes only on success.
    path = ToWide(made);
    return true;
}

std::wstring GetShellWorkingFolder(const wchar_t* path) { return ToWide(ShellWorkingFolder(FromWide(path))); }

std::vector<std::wstring> DriveRoots()
{
    std::vector<std::wstring> roots;
    wchar_t drives[512] = {};
    const DWORD length = GetLogicalDriveStringsW(511, drives);
    if (length == 0 || length >= 512)
        return roots;
    // The list is a row of terminated strings closed by an empty one, so each step skips a root
    // and its terminator.
    for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
        std::wstring root = drive;
        for (wchar_t& c : root)
            c = c == L'/' ? L'\\' : c;
        roots.push_back(std::move(root));
    }
    return roots;
}

}  // namespace qn::misc
