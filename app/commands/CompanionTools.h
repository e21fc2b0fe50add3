#pragma once
// Running a companion program on a file while the user waits: the wait
// dialog "イメージ編集" stays up until the program has finished with the
// file, or until the user releases the wait where that is allowed.
#include <string>

#include "services/commands/ToolCommand.h"

// Shown when the maker's retouch tool is not installed.
inline constexpr unsigned long kRetouchToolMissing = 0x0F801192;
// Shown when the chosen retouch tool is not set or cannot be started.
inline constexpr unsigned long kRetouchToolNotStarted = 0x0F802339;

struct WatchedLaunch {
    std::wstring watchedFile;
    std::wstring windowClass;
    bool noChangeWait = false;
    bool releaseAllowed = true;
    std::wstring caption, message;  // in place of the wait dialog's own, when not empty
};

// Starts the command and waits with the dialog; false when it could not be
// started. released: the user ended the wait before the program finished.
bool RunWatchedLaunch(const ToolCommand& command, const WatchedLaunch& launch, bool& released);

// The retouch tool chosen in the linked-software settings (effects: the
// maker's tool for its effects) on file. True when the tool ran and the wait
// is over; changed: the file's time differs afterwards. A tool missing or
// not starting is reported here.
bool EditPictureWithRetouchTool(const std::wstring& file, bool effects, bool& changed, bool& released);
// The camera tool installed beside the program on a photo; the wait cannot
// be released. A tool that cannot be started is reported; false then.
bool RunCameraTool(const std::wstring& file, bool& released);
