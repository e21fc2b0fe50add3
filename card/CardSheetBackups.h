#pragma once
// What the automatic backup timers ask of the card sheets: whether each
// needs a backup and how long it has been quiet, and the writing of one.
#include <cstddef>
#include <vector>

#include "services/panes/CardSheetBackupSource.h"

class CCardDocument;

std::vector<SheetBackupState> GetSheetBackupStates(const CCardDocument& document);
// False when the write failed; the engine's error has been shown.
bool WriteSheetBackup(CCardDocument& document, std::size_t index);
