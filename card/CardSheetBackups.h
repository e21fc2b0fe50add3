#pragma once
// What the automatic backup timers ask of the card sheets: whether each
// needs a backup and how long it has been quiet, and the writing of one.
#include <cstddef>
#include <string>
#include <vector>

#include "services/panes/CardSheetBackupSource.h"

class CCardDocument;

std::vector<SheetBackupState> GetSheetBackupStates(const CCardDocument& document);
// False when the write failed; the engine's error has been shown.
bool WriteSheetBackup(CCardDocument& document, std::size_t index);
SheetBackupFile GetSheetBackupFile(const CCardDocument& document, std::size_t index);
// Opens a sheet's backup as the card it was taken of (origin; empty: a card
// never saved), with its changes unsaved. False (after the engine's error)
// when it cannot be read.
bool RestoreSheetBackup(CCardDocument& document, const std::wstring& backup, const std::wstring& origin);
// The front sheets' backups, then, once all of them opened, the back ones;
// the front stays current when it has sheets. The backups opened.
std::vector<std::wstring> RestoreSheetBackups(CCardDocument& document, const std::vector<SheetBackupFile>& files);
