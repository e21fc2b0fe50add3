#pragma once
// The message a failed file operation of the file dialog's list shows: the
// result code picks the message, then what the user was doing picks the
// final one, so a failed copy says "could not copy" whatever the cause.
#include <cstdint>

namespace filer {

// What the list was doing when it failed.
enum class ListOperation : int { Rename = 0, Copy = 1, Move = 2, Delete = 3, NewFolder = 4, OpenFolder = 5, Other = -1 };

struct OperationErrorMessage {
    std::uint32_t code = 0;  // 0: nothing is shown
    int buttonSet = 1;
    enum class Insert { None, RenamedName, Drive, Empty } insert = Insert::None;
    // The home folder cannot be used: a question whose yes moves it.
    bool offersHomeFolderMove = false;
};

struct OperationErrorContext {
    bool selectsFolder = false;        // a folder selection dialog
    bool mayMoveHomeFolder = false;    // the dialog offers to move the home folder
};

// The kind a finished operation is reported with (0-5; anything else is Other).
ListOperation ListOperationOfKind(int kind);

OperationErrorMessage OperationError(std::int32_t result, ListOperation operation, OperationErrorContext context);

// The message for a file that could not be opened with the program Windows
// associates with it, by the shell's error code (SE_ERR_*, which share their
// numbers with the system's errors) or the system's error number; 0 when
// the user cancelled (nothing to say).
std::uint32_t AssociatedProgramMessage(std::uint32_t error);

}  // namespace filer
