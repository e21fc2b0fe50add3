#pragma once
// The companion resource of a dialog template (type 31744, same name): per-item
// settings as records (id WORD, code WORD, length DWORD, data), ended by a
// WORD 0.
#include <windows.h>

#include <string>
#include <vector>

enum : WORD {
    kCompanionDialogId = 0xFFFF,
    kCompanionTabbedId = 0x7C00,
    kCompanionImeMode = 0xC000,
    kCompanionHelpId = 0xC001,
    kCompanionListString = 0xC002,
    kCompanionImage = 0xC003,
    kCompanionComboString = 0xC004,
    kCompanionTooltip = 0xC005,
    kCompanionStyle = 0xC006,
    kCompanionExStyle = 0xC007,
    kCompanionOptions = 0xC008,
    kCompanionWideText = 0xC009,
    kCompanionTabPage = 0xC00A,
};

struct QxCompanionRecord {
    WORD id = 0;
    WORD code = 0;
    const BYTE* data = nullptr;
    size_t length = 0;  // of a length-0 text record, its text with the 0
    WORD Word(size_t at) const;
    DWORD Dword(size_t at) const;
};

// The records in order. Records whose data is shorter than their kind needs
// (and an image record of any length but 4) are dropped; a record that runs
// past size ends the walk.
std::vector<QxCompanionRecord> ReadCompanionRecords(const BYTE* data, size_t size);

// A text record: either a string id (0xFFFF, id) or literal text; records
// 0xC002/0xC004/0xC005 hold 8-bit text, 0xC009 UTF-16.
struct QxCompanionText {
    bool isStringId = false;
    WORD stringId = 0;
    std::string narrow;
    std::wstring wide;
};
bool IsCompanionTextCode(WORD code);
QxCompanionText ReadCompanionText(const QxCompanionRecord& record);
