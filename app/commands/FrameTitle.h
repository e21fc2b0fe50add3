#pragma once
// The main window's caption: the card and the address book being worked on,
// each with " *" while it has unsaved changes.
#include <string>

struct FrameTitleParts {
    int mode = 3;  // 0 front design, 1 back design, 2 address book
    std::wstring card;
    bool cardEdited = false;
    std::wstring book;
    bool bookChanged = false;
};

// The caption for the mode; empty for a mode that sets none.
std::wstring FormatFrameTitle(const FrameTitleParts& parts);

// The address book's name as the caption shows it: the file's name without
// its folder ("<name>" when it cannot be edited), else the default path's
// name, else "新規住所録"; restored books say so.
std::wstring AddressBookTitle(const std::wstring& path, const std::wstring& defaultPath, bool editable,
                              bool restoredFromBackup);

// The open book of the address-book engine, by the rule above; without the
// restored mark when told.
std::wstring EngineAddressBookTitle(bool withBackupMark = true);
