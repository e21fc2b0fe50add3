#pragma once
// CLinkedSoftSettings (profile 102): which outside programs the program works
// with: the picture retouch tool, the mail program, the phone dictionary and
// the map program. Read and changed one item at a time through the getters
// below; the linked-software dialog edits the record as a whole.
#include <cstdint>
#include <string>

#include "services/settings/DialogProfile.h"

class CLinkedSoftSettings : public CDialogProfile {
public:
    static constexpr WORD kId = 102;
    CLinkedSoftSettings();

    std::int16_t retouchTool = 0;  // 0 the maker's tool, 1 the associated one, 2 the user's own
    CString retouchCommand;        // the user's tool: a program path, perhaps with "%1"
    std::int32_t mailSoftware = 0; // 0 not chosen yet
    std::int32_t phoneDictionary = 0;
    std::int32_t mapProgram = 0;
    std::int16_t kept = 0;         // item 6: stored with the record, read by no one

    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

int GetRetouchToolKind();
std::wstring GetCustomRetouchCommand();
int GetMailSoftware();
void SetMailSoftware(int value);
int GetPhoneDictionary();
void SetPhoneDictionary(int value);
int GetMapProgram();

// The display names by key; false (text untouched) for a key not in the table.
bool GetMailSoftwareName(int key, std::wstring& text);
bool GetPhoneDictionaryName(int key, std::wstring& text);
bool GetMapProgramName(int key, std::wstring& text);

// The program part of a command: up to the first blank or tab after its last
// backslash that stands outside double quotes. Read as UTF-16: in the stored
// code page the second byte of ソ or 表 is a backslash.
std::wstring GetCommandProgramPart(const std::wstring& command);
