#pragma once
// An address book dropped on the main window or named on the command line:
// the open book may be saved first, then the address-book engine reads the
// file as the open book and the frame goes to the address-book mode.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/frame/DroppedFiles.h"

// The frame's side of opening a dropped address book.
class CAddressBookOpenSteps {
public:
    virtual ~CAddressBookOpenSteps() = default;
    // The save question of the open book; false when the user cancelled.
    virtual bool AskSaveAddressBook() = 0;
    // A file that can only be opened without editing (in use, read-only,
    // reference-only): true when the user wants it opened so.
    virtual bool AskOpenWithoutEditing(DWORD code) = 0;
    virtual void ShowError(DWORD code) = 0;
    virtual void ShowAddressBookMode() = 0;
    // Another book is open now (the file, or an empty one after a failure).
    virtual void BookReplaced() {}
};

enum : int { kBookOpened = 1, kBookCancelled = 2, kBookEngineError = -2 };

// 1 opened; 2 cancelled (at the save question nothing changed; after the
// engine let the old book go, an empty new book is open); -2 the engine
// could not read it (its message shown, an empty new book is open).
int OpenDroppedAddressBook(CAddressBookOpenSteps& steps, const std::u16string& path);

// The program's file-state message for a file the engine could not lock
// for writing; 0 for the engine's other errors.
DWORD FileStateMessage(std::uint32_t engineError);

class CMainFrame;
// The same with the main frame's save question, messages and mode switch.
int OpenAddressBookInFrame(CMainFrame& frame, const std::u16string& path);

// Opens a dropped file by its kind in the running main frame; the opener
// that SetDroppedFileOpener installs. Card files are refused until the card
// document is built; the result is > 0 when the file was taken.
int OpenDroppedFileInMainFrame(const char* path, bool lastOfDrop);

// A file named on the command line that cannot be opened, and why: missing,
// or not an address book (card files too, until cards can be opened).
constexpr DWORD kFileNotFoundMessage = 0x0F80F001;
constexpr DWORD kFileNotOpenableMessage = 0x0F80F002;
// The message for a file of the command line of that kind; 0 when it opens.
DWORD CommandLineFileMessage(const std::filesystem::path& path, DroppedFileKind kind);
