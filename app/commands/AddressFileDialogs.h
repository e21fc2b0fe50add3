#pragma once
// The file dialogs of the address-book commands, on the program's own file
// dialogs: open and append, save as, import of other formats and export.
// Each answers 1 OK, 2 cancelled.
#include <windows.h>

#include <string>

#include "app/commands/AddressBookUi.h"

int RunAddrFileOpenDialog(HWND owner, bool append, AddrOpenChoice& choice);
int RunAddrFileSaveDialog(HWND owner, AddrSaveChoice& choice);
int RunAddrImportDialog(HWND owner, std::wstring& path);
// codePage out: 932 for the first kind (シフトJIS), 65001 for UTF-8.
int RunAddrExportDialog(HWND owner, std::wstring& path, int& codePage);
// The sender file: "差出人情報の出力" (save) or "差出人情報の取り込み" (open).
int RunSenderFileDialog(HWND owner, bool save, std::wstring& path);
