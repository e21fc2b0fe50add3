#pragma once
// What the program keeps about the open address book besides the engine.
#include <string>

struct OpenBookState {
    // The file that overwrite writes without asking while the book has no
    // file of its own; empty when none.
    std::wstring defaultPath;
    // The book was read back from an automatic backup.
    bool fromBackup = false;
    // The print panel told what printing per addressee does (once per book).
    bool perAddresseeNoticeShown = false;
};
OpenBookState& GetOpenBookState();
