#include "MappedDrive.h"

#include <winioctl.h>

#include <cstring>
#include <vector>

namespace pctest {
namespace {

// Wine's own request to its mount manager (not in the Windows headers):
// map a drive letter to a Unix folder, or with no folder take it away.
constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

struct UnixDrive {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};

bool DefineUnixDrive(wchar_t letter, const std::string& unixFolder)
{
    std::vector<char> request(sizeof(UnixDrive) + unixFolder.size() + 1, '\0');
    UnixDrive drive{};
    drive.size = static_cast<ULONG>(request.size());
    drive.type = DRIVE_REMOVABLE;
    drive.letter = static_cast<WCHAR>(letter | 0x20);
    if (!unixFolder.empty()) {
        drive.mountPointOffset = sizeof(UnixDrive);
        std::memcpy(request.data() + sizeof(UnixDrive), unixFolder.c_str(), unixFolder.size() + 1);
    } else {
        drive.size = sizeof(UnixDrive);
    }
    std::memcpy(request.data(), &drive, sizeof drive);
    HANDLE manager = ::CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    const BOOL done = ::DeviceIoControl(manager, kDefineUnixDrive, request.data(), drive.size, nullptr, 0, &returned,
                                        nullptr);
    ::CloseHandle(manager);
    return done != FALSE;
}

// The folder's name on the Unix side, as Wine's kernel32 gives it.
std::string UnixName(const std::filesystem::path& folder)
{
    using UnixNameCall = char*(__cdecl*)(const wchar_t*);
    const auto call = reinterpret_cast<UnixNameCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!call)
        return {};
    char* name = call(folder.wstring().c_str());
    if (!name)
        return {};
    std::string text = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return text;
}

}  // namespace

MappedDrive::MappedDrive(const std::filesystem::path& folder, wchar_t from)
{
    const std::string unixFolder = UnixName(folder);
    if (unixFolder.empty())
        return;
    for (wchar_t letter = from; letter <= L'Y'; ++letter) {
        // A letter taken away earlier may stay in the drive list until Wine
        // restarts: one that leads nowhere is free.
        const std::wstring root{letter, L':', L'\\'};
        if (::GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (DefineUnixDrive(letter, unixFolder) && ::GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES)
            letter_ = letter;
        return;
    }
}

MappedDrive::~MappedDrive()
{
    if (letter_)
        DefineUnixDrive(letter_, {});
}

}  // namespace pctest
