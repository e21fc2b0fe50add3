#pragma once
// Writing the open address book back: overwrite, save as, the question
// whether to save the changes before the book is replaced or the program
// ends, and the deposit with the outside backup library.
#include <windows.h>

#include <cstdint>
#include <string>

#include "app/commands/AddressBookUi.h"
#include "services/commands/OpenBookState.h"

// Shown when the program runs short (memory, handles) around a book.
inline constexpr DWORD kBookShortage = 0x0F800001;

// Results of the save routines: 1 nothing to save or saved, 2 the user chose
// not to save (or cancelled a dialog), 3 cancelled, -1 shortage, -2 engine failure.
enum : int { kSaveDone = 1, kSaveDeclined = 2, kSaveCancelled = 3, kSaveShortage = -1, kSaveEngineError = -2 };

// The open book's full path when it is the program's own kind of file;
// empty otherwise. -2 when the engine cannot give it, else 1.
int GetAddressFilePath(std::wstring& out);
// The engine's last error for -2; nothing for other results.
void ShowAddressEngineError(IAddressBookUi& ui, int result);

// useSetting lets the engine's information value 9 decide whether to ask.
int QuerySaveAddressBook(IAddressBookUi& ui, bool useSetting);
// The exit's form: true when the close may go on; failures are shown.
bool QuerySaveAddressBookOnExit(IAddressBookUi& ui);
// 1 or -2.
int OverwriteAddressBook();
// 1, 2 cancelled, -1 the dialog failed, -2 engine failure.
int SaveAddressBookAs(IAddressBookUi& ui);
// The commands: 上書保存 and 名前を付けて保存 with their messages.
void RunOverwriteCommand(IAddressBookUi& ui);
void RunSaveAsCommand(IAddressBookUi& ui);

// The deposit list beside the copy: name, reading, two address lines,
// phone and mobile. 1 or -2.
int WriteDepositCsv(const std::wstring& path);
// Hands a copy of the book to the backup library when it is installed;
// without it nothing is left behind.
void DepositAddressBook(IAddressBookUi& ui, HWND owner, bool afterSave);
