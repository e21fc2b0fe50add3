#pragma once
// Replacing or extending the open address book: a new book, opening and
// appending a book file, opening by path (recent files, drops, the command
// line), and the import and export of other formats. A failed open leaves
// the open book as it was.
#include <windows.h>

#include <cstdint>
#include <string>

#include "app/commands/AddressBookUi.h"

// Open results: 1 opened, 2 cancelled by the user, 3 cancelled at the save
// question, -1 shortage (0x0F800001), -2 engine failure (its last error),
// -10 nothing the program can read (0x0F801174).
enum : int {
    kOpenDone = 1,
    kOpenCancelled = 2,
    kOpenQuestionCancelled = 3,
    kOpenShortage = -1,
    kOpenEngineError = -2,
    kOpenNothingToRead = -10,
};

// The question for a book the engine could not lock for writing; 0 for the
// engine's other errors.
DWORD FileStateMessage(std::uint32_t engineError);
// Shows the message of an open result (-1, -2, -10); nothing for the others.
void ShowOpenResult(IAddressBookUi& ui, int result);

// Reads a book file of the program's own kind as the open book or, with
// append, into it. Asks about files that cannot be opened for editing;
// forcedEdit opens one saved for reference only without the question.
int ReadNativeAddressFile(IAddressBookUi& ui, const std::wstring& path, const std::wstring& password, bool append,
                          bool readOnly, bool forcedEdit = false);
// The file by its kind (AddressFileKind.h), replacing the open book or, with
// append, adding to it; formats the program does not read are said so.
int OpenAddressFileByKind(IAddressBookUi& ui, const std::wstring& path, const std::wstring& password, bool append,
                          bool readOnly, bool forcedEdit = false);
// The save question, then the file by its kind; messages are shown.
int OpenAddressBookWithQuery(IAddressBookUi& ui, const std::wstring& path);
// Reads a book back from its automatic backup (the file the engine names):
// bound to the book it came from, unsaved, titled as restored. 1, 2 or -2.
int OpenAddressBookBackup(IAddressBookUi& ui, const std::wstring& backupPath);
// A new empty book after the save question; 1, 3 or -2.
int NewAddressBook(IAddressBookUi& ui);
// 読込 (append false) and 追加読込 through the open dialog; messages shown.
// typeIndex (1-based among the types a book may be read from) or xml
// (ContactXML files) start the dialog on that type; -1 on the program's
// own books.
int OpenAddressBookByDialog(IAddressBookUi& ui, bool append, int typeIndex = -1, bool xml = false);

// Imports a CSV file as a new book or, with append, into the open one,
// each column into the item the user chose (at first the item its first
// row names). Files that hold bytes that are no character, or of which no
// column was taken, change nothing.
int ImportAddressFile(IAddressBookUi& ui, const std::wstring& path, bool append);
// メールアドレス帳: the wizard's records into a new book or the end of the open
// one, the duplicate check after them when asked; the open result.
int ImportMailAddressBook(IAddressBookUi& ui, bool append);
// 他形式で保存: the displayed records with the items the user chose and,
// when asked for, a row of their names, in code page 932 or UTF-8; 1, 2 or
// -2 (messages shown).
int ExportAddressBook(IAddressBookUi& ui, const std::wstring& path, int codePage);
int ExportAddressBookByDialog(IAddressBookUi& ui);

// An address-book file operation of the shell (the start screen, drops, the
// import navigator): kind 9 a JAD file, 10 a CSV file, 11 a book (value1 1:
// appended), 12 a book after the file-state check, 13 the exchange format,
// 1-6, 8 and 14 the earlier and other formats; other kinds answer value2.
struct AddressBookFileRequest {
    int kind = 0;
    std::wstring path;
    std::wstring name;
    bool silent = false;
    int value1 = 0;
    int value2 = 0;
};
int RunAddressBookFileOperation(IAddressBookUi& ui, const AddressBookFileRequest& request);

// The open book's file name for a caption, empty unless it is the
// program's own format; -2 when the engine has none to give, else 1.
int GetAddressBookDisplayName(std::wstring& out);
// True when the book is of the program's own current format.
bool IsNativeAddressBook();
// The question for a book file that is the open one and cannot be written
// (0 when path is another file or the open book may be written).
DWORD CheckAddressBookFileState(const std::wstring& path, bool forSaving);
