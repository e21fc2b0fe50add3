#pragma once
// What a chosen save name would meet on the disk, asked before anything is
// written: a new name, a file already there, one that cannot be written over
// (read-only, or held by another program), a drive that is not ready, or a
// folder that takes no files.
#include <string>

namespace filer {

enum SaveTargetCode : int {
    kSaveTargetNew = 0,
    kSaveTargetExists = -1,
    kSaveTargetInUse = -3,    // there, but another program holds it
    kSaveTargetReadOnly = -4,
    kSaveTargetNotReady = -5,  // no disk in the drive, or the drive not reachable
    kSaveTargetFolderNotWritable = -7,
};

SaveTargetCode CheckSaveTarget(const std::wstring& path);

// What a save dialog's check answers for a chosen name.
enum SaveCheckAnswer : int { kSaveCheckStay = 0, kSaveCheckAccept = 1, kSaveCheckRetry = 3 };

}  // namespace filer
