/*
 * Classifies a save path by asking the file system in steps: the attributes, then a trial open for
 * writing, then whether the parent folder takes files. The first step that finds an obstacle
 * decides the code, so a read-only file is reported as such even in a folder that takes no files.
 */
#include "filer/SaveTargetCheck.h"

#include <windows.h>

#include "filer/FolderChecks.h"
#include "misc/win/WideText.h"
#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

using qn::misc::ToU16;
using qn::misc::ToWide;

bool DriveNotReady(DWORD error)
{
    return error == ERROR_NOT_READY || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME ||
           error == ERROR_DEV_NOT_EXIST || error == ERROR_UNRECOGNIZED_MEDIA;
}

}  // namespace

SaveTargetCode CheckSaveTarget(const std::wstring& path)
{
    const std::wstring extended = ToWide(qn::vda::ToExtendedPath(ToU16(path)));
    const std::wstring folder = ToWide(qn::vda::ParentPath(ToU16(path)));
    const DWORD attributes = GetFileAttributesW(extended.c_str());
    // A drive error is split off first; otherwise the folder test would answer for a drive that
    // cannot be reached.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (DriveNotReady(GetLastError()))
            return kSaveTargetNotReady;
        return CanWriteInFolder(folder) ? kSaveTargetNew : kSaveTargetFolderNotWritable;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return kSaveTargetReadOnly;
    // Opened for writing and closed at once, nothing changed: whether another
    // program holds the file.
    const HANDLE file = CreateFileW(extended.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return kSaveTargetInUse;
        if (DriveNotReady(error))
            return kSaveTargetNotReady;
        // The read-only attribute is already ruled out, so the denial has another cause, such as
        // permissions or a directory at that path.
        if (error == ERROR_ACCESS_DENIED)
            return kSaveTargetReadOnly;
    } else {
        CloseHandle(file);
    }
    return CanWriteInFolder(folder) ? kSaveTargetExists : kSaveTargetFolderNotWritable;
}

}  // namespace filer
