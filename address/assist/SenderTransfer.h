#pragma once
// All senders written to one file and read back from one, for carrying them
// to another installation. These do the work and say what happened; the
// commands (app/commands/SenderFileCommands) ask the user and tell the result.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/SprData.h"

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

// Senders an address-book file carried, as address records (one, or a list
// of them): each one the user agrees to (agree gets the person's name, or
// the new sender's when the record names nobody) is
// kept as a new sender "差出人" and the smallest free number; none once the
// settings hold the most senders they keep. The sender in use stays. The
// names stored.
std::vector<std::u16string> AddSendersFromAddressRecords(
    CUserSettings& settings, const CSprData& records, const std::function<bool(const std::u16string& person)>& agree);
// The sender in use as an address record, for writing with the address book;
// false (address empty) when no sender is kept.
bool CurrentSenderAsAddressRecord(CUserSettings& settings, CSprData& address);
