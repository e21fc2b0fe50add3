#pragma once
// Registered message-table files (".TBL", resource-only modules opened as
// data) and the message record of one code.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/String.h"

// One {name, value} pair a caller hands in for a message's inserts.
struct QxMessageInsert {
    CString name;
    CString value;
};

// The working copy of one message record.
struct QxMessageRecord {
    WORD textId = 0;
    WORD helpFileId = 0;
    WORD helpWindowId = 0;
    WORD buttonTableId = 0;
    WORD kind = 0;          // 1 error, 2 warning, 3 confirmation, 4 information, 5 notice
    WORD insertCount = 0;   // 0-4
    WORD insertTableId = 0;
    DWORD helpContext = 0;
    WORD insertNameIds[4] = {};
    WORD insertPositions[4] = {};
};

// One row of a message's button table.
struct QxButtonRow {
    int defaultButton = 1;   // 1-based
    int fallbackButton = 1;  // 1-based
    std::vector<WORD> captionIds;
};

// The message of a code, with its inserts resolved, as the box shows it.
struct QxMessage {
    HMODULE module = nullptr;
    QxMessageRecord record;
    std::vector<CString> lines;  // at most 8, the first not empty
};

// 0 added, 1 already registered (exact path), -1 the list is full (11),
// -10 empty path or out of memory.
int AddMessageTable(const char* path);
// The program's own table, "PO_JEM.TBL" in the program's folder, by full path.
int AddProgramMessageTable();
void FreeMessageTables();
// Frees the current message and its insert texts.
void ReleaseCurrentMessage();

// The module whose group list holds the code's group (later registrations
// first); null when none.
HMODULE FindMessageModule(DWORD code);
// Loads the code's record, resolves the inserts against the caller's pairs
// (count entries; null for none) and composes the lines. False when any piece
// is missing or the first line is empty.
bool LoadMessage(DWORD code, const QxMessageInsert* inserts, int insertPairs, QxMessage& message);
// Button row 1-3 of the message's table; false when it has none.
bool LoadButtonRow(HMODULE module, WORD tableId, int set, QxButtonRow& row);
// The result code the table assigns to a caption string id (0 when unmapped).
int MapButtonResult(HMODULE module, WORD captionId);
// A string of a table module in code page 932, cut at maxBytes.
bool LoadTableString(HMODULE module, WORD id, size_t maxBytes, CString& text);

// The text with its inserts in place (text null: "<" name ">"), split at
// '\n' with '\r' dropped, at most 8 lines. Inserts at positions beyond the
// text length + 1 never appear.
struct QxInsertText {
    std::string name;
    const char* value;  // null when empty
    size_t position;
};
std::vector<std::string> ComposeMessageLines(const std::string& text, const std::vector<QxInsertText>& inserts);
