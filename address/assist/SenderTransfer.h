#pragma once
// All senders written to one file and read back from one, for carrying them
// to another installation. These do the work and say what happened; the
// commands (app/commands/SenderFileCommands) ask the user and tell the result.
#include <windows.h>

#include <string>
#include <vector>

class CUserSettings;

struct SenderExportResult {
    DWORD error = 0;  // a message code; 0 when the file was written
    // Senders some of whose characters the file could not hold exactly.
    std::vector<std::u16string> changedSenders;
};

struct SenderImportResult {
    DWORD error = 0;    // a message code; 0 when read (also when nothing was in it)
    int stored = 0;
    int badRows = 0;    // rows that were no sender row, left out
    bool damaged = false;
    std::vector<std::u16string> refusedNames;  // names the settings cannot hold; nothing was replaced
};

// The current sender's name heads the file; the file is replaced only once it is complete.
SenderExportResult ExportSendersToFile(CUserSettings& settings, const std::wstring& path);
// The file's senders replace the stored ones (only when it holds at least
// one) and its named sender becomes the current one.
SenderImportResult ImportSendersFromFile(CUserSettings& settings, const std::wstring& path);
