#include "filer/FolderChecks.h"

#include <windows.h>

#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

std::wstring Extended(const std::wstring& path)
{
    const std::u16string text = qn::vda::ToExtendedPath(std::u16string(path.begin(), path.end()));
    return std::wstring(text.begin(), text.end());
}

}  // namespace

bool IsFolder(const std::wstring& path)
{
    const DWORD a = GetFileAttributesW(Extended(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CanWriteInFolder(const std::wstring& folder)
{
    const std::u16string joined = qn::vda::JoinPath(std::u16string(folder.begin(), folder.end()), u"~portacd-write-test.tmp");
    const std::wstring probe = Extended(std::wstring(joined.begin(), joined.end()));
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;  // someone's probe: the folder takes files
    CloseHandle(file);
    return true;
}

}  // namespace filer
