#pragma once
// What the automatic backup asks of the card window's pane: the state of its
// card sheets and a backup of one of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SheetBackupState {
    bool backedUp = true;
    unsigned lapseSeconds = 0;  // since the sheet's last change
    bool edited = false;        // changes not saved to a file of its own
    std::uintptr_t id = 0;      // tells the open sheets apart
};

// Where a sheet's last backup went, the file the sheet stands for (empty
// for a card never saved), its side and its name.
struct SheetBackupFile {
    std::wstring backup;
    std::wstring origin;
    bool backSide = false;
    std::wstring name;  // its title; empty for a card never named
};

// The card sheets of the card window, offered by the pane that holds them.
class ICardSheetBackups {
public:
    virtual ~ICardSheetBackups() = default;
    virtual std::vector<SheetBackupState> GetSheetBackupStates() = 0;
    // False when the write failed (the failure has been shown).
    virtual bool WriteSheetBackup(std::size_t index) = 0;
    virtual SheetBackupFile GetSheetBackupFile(std::size_t index) = 0;
};
