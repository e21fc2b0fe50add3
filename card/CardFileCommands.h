#pragma once
// The card file commands of the main window on the card document: a new
// card, open, save and save as, with their questions and messages.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "layout/Pcx.h"

class CCardDocument;

// A new sheet of the side; false when the side is full or the sheet fails
// (the message has been shown).
bool NewCardSheet(CCardDocument& document, int side);
// Opens a card file (asking for it when path is empty) and its password
// when it has one; false when nothing was opened.
bool OpenCardFile(CCardDocument& document, HWND owner, std::wstring path = {});
// Whether a save could not replace the file: it is write-protected, or
// another program holds it. A file that does not exist is neither.
bool IsCardFileInUseOrProtected(const std::wstring& path);
// Saves the active sheet to its file, or under a name asked for when it has
// none or its file cannot be written (after saying so).
bool SaveActiveCard(CCardDocument& document, HWND owner);
// What a save asks of the engine: the template class (save as only, by the
// name's extension) and keeping the file it writes over beside it (the
// "VozodoBackUp" setting).
inline constexpr std::uint32_t kCardSaveTemplate = 0x01;
inline constexpr std::uint32_t kCardSaveKeepBackup = 0x02;
std::uint32_t CardSaveFlags(const std::wstring& path, int side, bool saveAs, bool keepBackup);
// Saves the active sheet under a name; path empty: asked for.
bool SaveActiveCardAs(CCardDocument& document, HWND owner, std::wstring path = {});
// Whether any sheet has changes that were not saved.
bool HasModifiedCards(const CCardDocument& document);
// The exit's walk: every modified sheet of the current side, then of the
// other, is made active and asked about (save, don't save, cancel). False
// at the first cancel or failed save; the sheet that was active is active
// again either way.
bool SaveModifiedCards(CCardDocument& document, HWND owner);
// The close command: asks about printing objects and unsaved changes, then
// closes the active sheet; the side's last sheet is replaced by a new empty
// one. False when the user kept the card or a save failed.
bool CloseActiveCard(CCardDocument& document, HWND owner);
// The read command: asks about unsaved changes of the active sheet, then
// the chosen card file's content replaces it (the sheet is bound to no file
// afterwards). The file must be a card of the side shown. path empty: asked
// for. False when nothing was read; the sheet is then as it was.
bool ReadCardFile(CCardDocument& document, HWND owner, std::wstring path = {});
// Whether path is a card file of the side shown; the message when not.
bool CheckCardFileForRead(const CCardDocument& document, const std::wstring& path);
// The image kind of a picture type name: GIF 3, JPEG 4, BMP 1, PNG 5; 0 else.
int ImageKindOfType(std::wstring_view type);
// Writes the active sheet as a picture at percent of its paper size (100: a
// postcard is 378 x 559 dots); 0 or the engine's code.
std::uint32_t WriteActiveCardImage(const CCardDocument& document, const std::wstring& path, int imageKind,
                                   int percent = 100);
// The image output command: asks for the file and format, then writes. An
// unknown format writes nothing; an engine failure is shown.
bool OutputActiveCardImage(CCardDocument& document, HWND owner);
// The file a card document is bound to; empty when it has none.
std::wstring CardFilePath(PCXDOC document);
// After a card was read: a paper its side does not offer, or one no longer
// offered at all, is told about (the card keeps it). The check's answer.
int ReportCardPaperSupport(PCXDOC document);
// The engine's error of a failed file call, shown unless it is silent.
void ShowCardFileError(std::uint32_t code);
