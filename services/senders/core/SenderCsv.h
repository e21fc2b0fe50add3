#pragma once
// The sender file: every sender in one CSV file, to carry them to another
// installation. Code page 932; a heading row with the current sender's name
// and the number of senders, then one row per sender: its name, 23 field
// texts and whether both groups are printed. Written and read by the
// address book's CSV writer and reader.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/SprData.h"

struct SenderEntry {
    std::u16string name;
    CSprData record;
};

struct SenderCsvOutput {
    std::string bytes;
    // Senders some of whose characters code page 932 has no exact form for
    // (written as a similar character or "?").
    std::vector<std::u16string> changedSenders;
};

SenderCsvOutput WriteSenderCsv(std::u16string_view currentName, const std::vector<SenderEntry>& senders);

enum class SenderCsvResult {
    Read,
    Empty,      // no heading row: nothing to do
    BadHeading, // the heading row is not a name and a count
};

struct SenderCsvContent {
    std::u16string currentName;
    // At most the heading's count (and kMaxSenders); a later row of the same
    // name (in either letter case) replaces the earlier one.
    std::vector<SenderEntry> senders;
    int badRows = 0;        // rows not of 25 fields, left out
    bool damaged = false;   // bytes no character of the file's encoding, cut fields, an open quote
};

SenderCsvResult ReadSenderCsv(std::string_view bytes, SenderCsvContent& out);

// Removes every backslash (a name is a key of the settings store); true when any was there.
bool RemoveBackslashes(std::u16string& text);
