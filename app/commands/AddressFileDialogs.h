#pragma once
// The file dialogs of the address-book commands, on the program's own file
// dialogs: open and append (also on a type the import navigator names),
// save as and export.
// Each answers 1 OK, 2 cancelled.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands/AddressBookUi.h"
#include "filer/FileDialogOptions.h"

// choice.typeIndex 0 and above (or choice.xml) list the file types a book
// may be read from, that type first.
int RunAddrFileOpenDialog(HWND owner, bool append, AddrOpenChoice& choice);
// The types a book may be read from, in the open dialog's order.
std::vector<filer::FileTypeEntry> AddressLoadTypes();
// check: asks about the chosen name (CheckAddressSaveTarget); none: the
// dialog's own questions.
int RunAddrFileSaveDialog(HWND owner, AddrSaveChoice& choice,
                          std::function<int(const std::wstring& path, int target)> check = {});
// codePage out: 932 for the first kind (シフトJIS), 65001 for UTF-8.
int RunAddrExportDialog(HWND owner, std::wstring& path, int& codePage);
// The sender file: "差出人情報の出力" (save) or "差出人情報の取り込み" (open).
int RunSenderFileDialog(HWND owner, bool save, std::wstring& path);
