#pragma once
// Choosing card files to open and names to save under, on the program's own
// file dialogs.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "filer/FileDialogOptions.h"

// The type box of the open dialog: every card type together, then each one.
std::vector<filer::FileTypeEntry> CardOpenTypes();
// The save types of a side: its file type, then its template type.
std::vector<filer::FileTypeEntry> CardSaveTypes(int side);
// The name with the side's extension when it has none of the side's own.
std::wstring WithCardExtension(const std::wstring& path, int side);
// Whether the name carries the extension of the side's template type.
bool IsCardTemplatePath(const std::wstring& path, int side);

// readOnly, when given: whether the user chose 参照用として開く.
bool ChooseCardFileToOpen(HWND owner, std::wstring& path, bool* readOnly = nullptr);
// initial: the sheet's current file or title (may be empty); activeFile:
// the card's own file (empty for a card not saved yet).
bool ChooseCardFileToSave(HWND owner, int side, const std::wstring& initial, std::wstring& path,
                          const std::wstring& activeFile = {});
// What saving a card over path asks, by what the name meets on the disk
// (filer::SaveTargetCode): a file of an earlier card version, one held by
// another program (retry), a drive not ready (retry), a read-only file, a
// folder that takes no files, or an existing file to write over. Answers a
// filer::SaveCheckAnswer. hasTitle: the card has a title or file name.
int CheckCardSaveTarget(const std::wstring& path, int target, const std::wstring& activeFile, bool hasTitle);
// The picture file of the image output: path and the chosen format's type
// name ("GIF", "JPEG", "BMP", "PNG"); initial: the card's title or file.
// onSize, when given, runs the picture size dialog from the dialog's
// 画像の大きさ button (with the file dialog as owner).
bool ChooseCardImageFile(HWND owner, const std::wstring& initial, std::wstring& path, std::wstring& type,
                         std::function<void(HWND)> onSize = {});
// A picture file to put into the card (BMP, JPEG, PNG, GIF).
bool ChoosePictureFileToOpen(HWND owner, std::wstring& path);
