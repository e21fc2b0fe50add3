#include "card/CardSheetBackups.h"

#include <algorithm>

#include "card/CardDocument.h"
#include "card/CardFileCommands.h"

std::vector<SheetBackupState> GetSheetBackupStates(const CCardDocument& document) {
    std::vector<SheetBackupState> states;
    for (int i = 0; i < document.GetCount(); ++i) {
        int done = 1, lapse = 0;
        PCX_GetAutoBackupInfo(document.GetDoc(i), &done, &lapse);
        states.push_back({done != 0, static_cast<unsigned>(std::max(0, lapse))});
    }
    return states;
}

bool WriteSheetBackup(CCardDocument& document, std::size_t index) {
    PCXDOC sheet = index < static_cast<std::size_t>(document.GetCount()) ? document.GetDoc(static_cast<int>(index))
                                                                         : nullptr;
    if (!sheet)
        return false;
    if (PCX_SaveBackup(sheet) >= 0)
        return true;
    ShowCardFileError(PCX_GetLastError(sheet));
    return false;
}
