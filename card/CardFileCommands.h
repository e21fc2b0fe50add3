#pragma once
// The card file commands of the main window on the card document: a new
// card, open, save and save as, with their questions and messages.
#include <windows.h>

#include <cstdint>
#include <string>

class CCardDocument;

// A new sheet of the side; false when the side is full or the sheet fails
// (the message has been shown).
bool NewCardSheet(CCardDocument& document, int side);
// Opens a card file (asking for it when path is empty) and its password
// when it has one; false when nothing was opened.
bool OpenCardFile(CCardDocument& document, HWND owner, std::wstring path = {});
// Saves the active sheet to its file, or under a name asked for when it has none.
bool SaveActiveCard(CCardDocument& document, HWND owner);
// Saves the active sheet under a name; path empty: asked for.
bool SaveActiveCardAs(CCardDocument& document, HWND owner, std::wstring path = {});
// Whether any sheet has changes that were not saved.
bool HasModifiedCards(const CCardDocument& document);
// The exit's walk: every modified sheet of the current side, then of the
// other, is made active and asked about (save, don't save, cancel). False
// at the first cancel or failed save; the sheet that was active is active
// again either way.
bool SaveModifiedCards(CCardDocument& document, HWND owner);
// The engine's error of a failed file call, shown unless it is silent.
void ShowCardFileError(std::uint32_t code);
