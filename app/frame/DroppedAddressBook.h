#pragma once
// An address book dropped on the main window or named on the command line:
// the frame goes to the address-book mode and opens it after the save
// question (the open routines are app/commands/AddressBookOpen.h).
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/frame/DroppedFiles.h"

class CMainFrame;
// The book in the main frame with its save question and messages; an open
// result (AddressBookOpen.h).
int OpenAddressBookInFrame(CMainFrame& frame, const std::u16string& path);

// Opens a dropped file by its kind in the running main frame (a card in the
// card window, a book in the address-book mode); the opener that
// SetDroppedFileOpener installs. The result is > 0 when the file was taken.
int OpenDroppedFileInMainFrame(const char* path, bool lastOfDrop);

// A file named on the command line that cannot be opened, and why: missing,
// or neither a card nor an address book.
constexpr DWORD kFileNotFoundMessage = 0x0F80F001;
constexpr DWORD kFileNotOpenableMessage = 0x0F80F002;
// The message for a file of the command line of that kind; 0 when it opens.
DWORD CommandLineFileMessage(const std::filesystem::path& path, DroppedFileKind kind);
