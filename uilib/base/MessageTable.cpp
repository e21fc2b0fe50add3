/*
 * Turns a numeric message code into composed text lines taken from a list of resource-only
 * modules. The high word of the code is a group that selects the module, and the low word is the
 * record's id within it. LoadMessage drives the whole path: it finds the module, reads the record,
 * resolves the insert names and values, loads the text and has ComposeMessageLines join and split
 * it. The table list and the current message are shared by the whole process without a lock.
 * AddMessageTable and FindMessageModule set the list up on first use, with the library table at
 * index 0.
 */
#include "uilib/base/MessageTable.h"

#include <mbstring.h>

#include <cstring>
#include <memory>

#include "misc/core/Cp932.h"
#include "misc/win/Settings.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/base/ResourceChain.h"
#include "misc/core/ByteStream.h"
#include "uilib/text/WideString.h"

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {

constexpr int kMaxTables = 11;
constexpr char kLibraryTable[] = "QNCDLGJ.TBL";
constexpr char kProgramTable[] = "PO_JEM.TBL";

// One registered file. The module is opened at the first search that reaches it, and groupCount
// stays 0 until a valid header has been read.
struct TableEntry {
    std::string path;
    HMODULE module = nullptr;
    int groupCount = 0;
    WORD groups[10] = {};
};

struct TableList {
    bool initialised = false;
    bool libraryPathChecked = false;
    std::vector<TableEntry> entries;
};

TableList& Tables() {
    static TableList tables;
    return tables;
}

// Owns the insert texts of the message loaded last. The pointers in QxInsertText borrow from here,
// so this object must outlive their use.
struct CurrentMessage {
    HMODULE module = nullptr;
    QxMessageRecord record;
    std::unique_ptr<char[]> insertTexts[4];
};

CurrentMessage*& Current() {
    static CurrentMessage* current = nullptr;
    return current;
}


// The library table in the library folder.
std::string LibraryTablePath() {
    const CString folder = GetLibraryFolder();
    return folder.IsEmpty() ? std::string() : std::string(static_cast<const char*>(folder)) + kLibraryTable;
}

// The library table must be the first entry, because FindMessageModule corrects the path of
// entries[0].
void EnsureInitialised() {
    TableList& tables = Tables();
    if (tables.initialised)
        return;
    tables.entries.clear();
    TableEntry entry;
    entry.path = LibraryTablePath();
    tables.entries.push_back(std::move(entry));
    tables.initialised = true;
}

// The header holds eight words, then the group count at byte 16 and the groups from byte 18. On a
// mismatch groupCount stays 0, so the module matches no code and its header is tried again at the
// next search.
void ReadHeader(TableEntry& entry) {
    DWORD size = 0;
    auto* p = static_cast<const BYTE*>(LockResourceData(entry.module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(10), &size));
    if (!p || size < 18)
        return;
    static const WORD checked[8] = {0x1967, 0x0328, 0x0802, 0, 0, 0, 1, 1};
    // Words 4 and 5 are left out of the comparison.
    for (int i : {0, 1, 2, 3, 6, 7})
        if (ReadLe16(p + 2 * i) != checked[i])
            return;
    int count = ReadLe16(p + 16);
    // Ten is the size of the groups array; a full list needs 18 + 2 * 10 = 38 bytes.
    if (count > 10 || size < 18u + 2u * count)
        return;
    for (int i = 0; i < count; ++i)
        entry.groups[i] = ReadLe16(p + 18 + 2 * i);
    entry.groupCount = count;
}

}  // namespace

int AddMessageTable(const char* path) {
    if (!path || !*path)
        return -10;
    EnsureInitialised();
    TableList& tables = Tables();
    // The comparison is exact, so the same file spelled in another letter case counts as a new
    // table.
    for (const TableEntry& entry : tables.entries)
        if (entry.path == path)
            return 1;
    // The library table takes one of the eleven places, which leaves ten for callers.
    if (static_cast<int>(tables.entries.size()) >= kMaxTables)
        return -1;
    try {
        TableEntry entry;
        entry.path = path;
        tables.entries.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return -10;
    }
    return 0;
}

int AddProgramMessageTable() {
    CString path = GetProgramFolderFile(kProgramTable);
    return AddMessageTable(path);
}

// Module handles handed out earlier, also those kept in a QxMessage, must not be used after this.
// The next use sets up the library table again, but other tables have to be added anew.
void FreeMessageTables() {
    TableList& tables = Tables();
    for (TableEntry& entry : tables.entries)
        if (entry.module)
            ::FreeLibrary(entry.module);
    tables.entries.clear();
    tables.initialised = false;
    tables.libraryPathChecked = false;
}

void ReleaseCurrentMessage() {
    delete Current();
    Current() = nullptr;
}

HMODULE FindMessageModule(DWORD code) {
    EnsureInitialised();
    TableList& tables = Tables();
    // Checked once per set-up: if the library table is not at its full path, the bare file name is
    // used and LoadLibraryExA searches for it.
    if (!tables.libraryPathChecked) {
        tables.libraryPathChecked = true;
        if (::GetFileAttributesA(tables.entries[0].path.c_str()) == INVALID_FILE_ATTRIBUTES)
            tables.entries[0].path = kLibraryTable;
    }
    WORD group = HIWORD(code);
    // Going backwards lets a later table override an earlier one for the same group and leaves the
    // library table for last.
    for (auto it = tables.entries.rbegin(); it != tables.entries.rend(); ++it) {
        if (!it->module) {
            it->module = ::LoadLibraryExA(it->path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
            // A file that cannot be opened is skipped, and tried again at the next search.
            if (!it->module)
                continue;
        }
        if (it->groupCount == 0)
            ReadHeader(*it);
        for (int i = 0; i < it->groupCount; ++i)
            if (it->groups[i] == group)
                return it->module;
    }
    return nullptr;
}

bool LoadTableString(HMODULE module, WORD id, size_t maxBytes, CString& text) {
    std::wstring wide;
    if (!LoadModuleStringW(module, id, wide))
        return false;
    std::string bytes = WideToCp932(wide);
    // Cut on a character boundary.
    size_t keep = 0;
    while (keep < bytes.size()) {
        size_t len = qn::misc::Cp932CharLength(bytes.data() + keep, bytes.size() - keep);
        // With a limit of 31 and 30 bytes kept, a two-byte character would make 32, so the cut
        // falls at 30.
        if (len == 0 || keep + len > maxBytes)
            break;
        keep += len;
    }
    text = CString(bytes.data(), static_cast<int>(keep));
    return true;
}

// The resource holds three rows of 16 bytes, hence the minimum of 48; set 2 starts at byte 16. On
// failure row is left untouched.
bool LoadButtonRow(HMODULE module, WORD tableId, int set, QxButtonRow& row) {
    DWORD size = 0;
    auto* p = static_cast<const BYTE*>(LockResourceData(module, MAKEINTRESOURCEA(tableId), MAKEINTRESOURCEA(10), &size));
    if (!tableId || !p || set < 1 || set > 3 || size < 48)
        return false;
    const BYTE* r = p + 16 * (set - 1);
    row.defaultButton = ReadLe16(r);
    row.fallbackButton = ReadLe16(r + 2);
    int count = ReadLe16(r + 4);
    row.captionIds.clear();
    // Five captions fill the row exactly: 6 + 2 * 5 = 16 bytes.
    for (int i = 0; i < count && i < 5; ++i)
        row.captionIds.push_back(ReadLe16(r + 6 + 2 * i));
    return true;
}

int MapButtonResult(HMODULE module, WORD captionId) {
    DWORD size = 0;
    auto* p = static_cast<const BYTE*>(LockResourceData(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(10), &size));
    // Ids count from 1, so id 3 is read from bytes 4 and 5 and needs a size of at least 6.
    if (!p || captionId == 0 || 2u * captionId > size)
        return 0;
    return ReadLe16(p + 2 * (captionId - 1));
}

// Positions count bytes of the original text, so one insert does not shift the next. With "Open ?"
// and the value "a.txt" at position 5 the result is "Open a.txt?". The split into lines comes
// after the inserting, so a line break inside a value also starts a new line.
std::vector<std::string> ComposeMessageLines(const std::string& text, const std::vector<QxInsertText>& inserts) {
    std::string composed;
    auto emitAt = [&](size_t position) {
        // Inserts that share a position appear in the order of the vector.
        for (const QxInsertText& insert : inserts) {
            if (insert.position != position)
                continue;
            if (insert.value)
                composed += insert.value;
            else
                composed += "<" + insert.name + ">";
        }
    };
    for (size_t p = 0; p < text.size(); ++p) {
        emitAt(p);
        composed += text[p];
    }
    emitAt(text.size());
    // A position one past the end is still accepted and lands after those at the end itself.
    emitAt(text.size() + 1);
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < composed.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(composed[i]);
        // A lead byte takes the following byte with it, so the second half of a character is not
        // tested as a line break.
        if (qn::misc::IsCp932LeadByte(ch) && i + 1 < composed.size()) {
            lines.back() += composed[i];
            lines.back() += composed[++i];
        } else if (ch == '\n') {
            // The eighth line break ends the work, and the text after it is dropped.
            if (lines.size() == 8)
                break;
            lines.emplace_back();
        } else if (ch != '\r') {
            lines.back() += composed[i];
        }
    }
    return lines;
}

bool LoadMessage(DWORD code, const QxMessageInsert* inserts, int insertPairs, QxMessage& message) {
    HMODULE module = FindMessageModule(code);
    DWORD size = 0;
    // The group also selects the resource type: code 0x00030012 is resource 0x12 of type 0x103.
    auto* p = static_cast<const BYTE*>(
        LockResourceData(module, MAKEINTRESOURCEA(LOWORD(code)), MAKEINTRESOURCEA(0x100 + HIWORD(code)), &size));
    if (!p || size < 30)
        return false;
    // From here on the previous message is gone, even if a later step fails; message itself is
    // filled only after every step has succeeded.
    ReleaseCurrentMessage();
    auto current = std::make_unique<CurrentMessage>();
    QxMessageRecord& r = current->record;
    r.textId = ReadLe16(p + 4);
    r.helpFileId = ReadLe16(p + 6);
    r.helpWindowId = ReadLe16(p + 10);
    r.buttonTableId = ReadLe16(p + 12);
    r.kind = ReadLe16(p + 14);
    // Limited to four because the name, position and text arrays have four places.
    r.insertCount = ReadLe16(p + 16) > 4 ? 4 : ReadLe16(p + 16);
    r.insertTableId = ReadLe16(p + 18);
    r.helpContext = ReadLe32(p + 20);
    if (r.insertTableId) {
        auto* t = static_cast<const BYTE*>(
            LockResourceData(module, MAKEINTRESOURCEA(r.insertTableId), MAKEINTRESOURCEA(10), &size));
        if (!t || size < 16)
            return false;
        // Four name ids fill the first 8 bytes and four positions the next 8, hence the minimum of
        // 16.
        for (int i = 0; i < 4; ++i) {
            r.insertNameIds[i] = ReadLe16(t + 2 * i);
            r.insertPositions[i] = ReadLe16(t + 8 + 2 * i);
        }
    }
    current->module = module;
    std::vector<QxInsertText> texts;
    for (int i = 0; i < r.insertCount; ++i) {
        CString name;
        if (!LoadTableString(module, r.insertNameIds[i], 31, name))
            return false;
        // Without a matching pair the insert shows its plain name. A matching pair with an empty
        // value leaves the text pointer null, which ComposeMessageLines shows as the name in angle
        // brackets.
        CString value = name;
        // Only the pairs the caller handed in are read, whatever the table says.
        for (int k = 0; inserts && k < insertPairs; ++k) {
            // Names are compared without regard to case, and the first matching pair wins.
            if (_mbsicmp(reinterpret_cast<const unsigned char*>(inserts[k].name.GetString()),
                         reinterpret_cast<const unsigned char*>(name.GetString())) == 0) {
                value = inserts[k].value;
                break;
            }
        }
        if (!value.IsEmpty()) {
            current->insertTexts[i].reset(new char[value.GetLength() + 1]);
            std::memcpy(current->insertTexts[i].get(), value.GetString(), value.GetLength() + 1);
        }
        texts.push_back({name.GetString(), current->insertTexts[i].get(), r.insertPositions[i]});
    }
    CString text;
    if (!LoadTableString(module, r.textId, 1023, text))
        return false;
    std::vector<std::string> lines = ComposeMessageLines(std::string(text.GetString(), text.GetLength()), texts);
    if (lines.empty() || lines[0].empty())
        return false;
    message.module = module;
    message.record = r;
    message.lines.clear();
    for (const std::string& line : lines)
        message.lines.emplace_back(line.c_str(), static_cast<int>(line.size()));
    // Ownership passes to the shared slot; until this point an early return frees the new message
    // by itself.
    Current() = current.release();
    return true;
}
