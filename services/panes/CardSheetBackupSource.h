#pragma once
// What the automatic backup asks of the card window's pane: the state of its
// card sheets and a backup of one of them.
#include <cstddef>
#include <vector>

struct SheetBackupState {
    bool backedUp = true;
    unsigned lapseSeconds = 0;  // since the sheet's last change
};

// The card sheets of the card window, offered by the pane that holds them.
class ICardSheetBackups {
public:
    virtual ~ICardSheetBackups() = default;
    virtual std::vector<SheetBackupState> GetSheetBackupStates() = 0;
    // False when the write failed (the failure has been shown).
    virtual bool WriteSheetBackup(std::size_t index) = 0;
};
