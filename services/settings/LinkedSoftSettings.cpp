/*
 * Keeps the choice of helper programs as one numbered record and turns stored keys into names for
 * display. Constructing the record loads it, so each getter builds a temporary, takes one field
 * and drops it, while a setter loads everything, changes one field and saves the whole record. The
 * name lookups scan fixed tables and touch no stored data.
 */
#include "services/settings/LinkedSoftSettings.h"

#include "uilib/text/WideString.h"

namespace {

struct NameRow {
    int key;
    const wchar_t* name;
};

constexpr NameRow kMailNames[] = {{0, L""}, {1, L"Kazeyumi"}, {2, L"ヌガー"}};
constexpr NameRow kPhoneDictionaryNames[] = {{0, L"使用しない"}, {20, L"ミックスボックス2001 年賀状版"}};
constexpr NameRow kMapNames[] = {{0, L"使用しない"},
                                 {1, L"AtlasMateシリーズ"},
                                 {2, L"電子地図帳Ｚシリーズ"},
                                 {3, L"Super Mapple Digitalシリーズ"}};

// N is deduced from the table, so rows can be added without a count. The scan compares keys
// because they need not be consecutive (0 and 20 in the phone table).
template <size_t N>
bool FindName(const NameRow (&table)[N], int key, std::wstring& text) {
    for (const NameRow& row : table)
        if (row.key == key) {
            text = row.name;
            return true;
        }
    return false;
}

}  // namespace

// Load has to run here and not in a base constructor: only now are the fields built and does the
// virtual ExchangeItem reach this class.
CLinkedSoftSettings::CLinkedSoftSettings() : CDialogProfile(kId) { Load(kExchangeLoad); }

// Ties each item number to its field for loading and saving alike; a changed number would no
// longer find the value saved under the old one.
void CLinkedSoftSettings::ExchangeItem(int item, int kind, int mode) {
    switch (item) {
    case 1: ExchangeShort(item, retouchTool, kind, mode); return;
    case 2: ExchangeString(item, retouchCommand, kind, mode); return;
    case 3: ExchangeInt(item, mailSoftware, kind, mode); return;
    case 4: ExchangeInt(item, phoneDictionary, kind, mode); return;
    case 5: ExchangeInt(item, mapProgram, kind, mode); return;
    case 6: ExchangeShort(item, kept, kind, mode); return;
    default: return;
    }
}

int GetRetouchToolKind() { return CLinkedSoftSettings().retouchTool; }
std::wstring GetCustomRetouchCommand() {
    return Cp932ToWide(static_cast<const char*>(CLinkedSoftSettings().retouchCommand));
}
int GetMailSoftware() { return CLinkedSoftSettings().mailSoftware; }
int GetPhoneDictionary() { return CLinkedSoftSettings().phoneDictionary; }
int GetMapProgram() { return CLinkedSoftSettings().mapProgram; }

void SetMailSoftware(int value) {
    CLinkedSoftSettings settings;
    settings.mailSoftware = value;
    settings.Save();
}

void SetPhoneDictionary(int value) {
    CLinkedSoftSettings settings;
    settings.phoneDictionary = value;
    settings.Save();
}

bool GetMailSoftwareName(int key, std::wstring& text) { return FindName(kMailNames, key, text); }
bool GetPhoneDictionaryName(int key, std::wstring& text) { return FindName(kPhoneDictionaryNames, key, text); }
bool GetMapProgramName(int key, std::wstring& text) { return FindName(kMapNames, key, text); }

std::wstring GetCommandProgramPart(const std::wstring& command) {
    const size_t lastBackslash = command.rfind(L'\\');
    // Starting at the last backslash leaves blanks in folder names alone: C:\My Tools\a.exe %1
    // gives C:\My Tools\a.exe.
    size_t i = lastBackslash == std::wstring::npos ? 0 : lastBackslash;
    // A quote opened before the last backslash is still open there: the
    // usual "C:\Program Files\...\tool.exe" "%1" ends at its closing quote.
    bool quoted = false;
    for (size_t j = 0; j < i; ++j)
        if (command[j] == L'"')
            quoted = !quoted;
    for (; i < command.size(); ++i) {
        const wchar_t c = command[i];
        if (c == L'"')
            quoted = !quoted;
        else if (!quoted && (c == L' ' || c == L'\t'))
            break;
    }
    // Quotes around the program stay in the result.
    return command.substr(0, i);
}
