// Our own modules through the binding, as the wizard walks them: a vCard
// file and a Thunderbird LDIF file in the user's Contacts folder, each an
// account of a program without users, its contacts the book's addresses.
#include <gtest/gtest.h>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ContactsFolder.h"
#include "TestSupport.h"
#include "address/importers/MailBookModule.h"
#include "address/importers/MailBookModuleAddress.h"
#include "address/importers/core/MailBookComposition.h"
#include "misc/core/Cp932.h"

namespace {

using qn::importers::CMailBookModule;
using qn::importers::CMailRecordTable;
using qn::importers::MailBookFieldTable;
using qn::importers::MailBookHandle;
using qn::importers::MailBookRecordOptions;
using qn::importers::MailBookRecordsRequest;
namespace fs = std::filesystem;

// Widens byte by byte, so the variable has to name the module by an ASCII path.
std::wstring FileModulePath(const char* variable)
{
    const std::string path = pctest::PathFromEnvironment(variable);
    return std::wstring(path.begin(), path.end());
}


// The module gives names and values in code page 932, so the UTF-8 literals of the tests go
// through this before they are compared.
std::string Cp932(const char* utf8) { return qn::misc::Utf16ToCp932(qn::misc::Utf8ToUtf16(utf8)); }

// A file of the test's own in the Contacts folder, removed afterwards.
class ContactsFile {
public:
    // The unique name keeps the test from overwriting a file already in the folder, and lets
    // AccountOf tell this file's account from those of other files there.
    ContactsFile(const std::string& base, const char* extension, const std::string& bytes)
        : m_name(pctest::UniqueName(base) + extension), m_path(ContactsFolder() / fs::u8path(m_name))
    {
        pctest::WriteFileBytes(m_path, bytes);
    }
    ~ContactsFile()
    {
        // The overload with an error code does not throw, as a destructor must not; a file already
        // gone is no failure.
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    const std::string& Name() const { return m_name; }

private:
    // Has to stay declared before m_path: members are initialized in this order, and the path is
    // built from the name.
    std::string m_name;
    fs::path m_path;
};

// The account whose name is the file's, 0 when it is not offered.
MailBookHandle AccountOf(CMailBookModule& module, const std::string& name)
{
    // User 0 is how a program without users is asked for its accounts. The folder may hold other
    // files, so the account is searched for by name and not taken by position.
    const int count = module.GetAccountCount(0);
    for (int i = 0; i < count; ++i) {
        const MailBookHandle account = module.GetAccount(0, i);
        std::string text;
        if (account && module.GetName(account, text) && text == Cp932(name.c_str()))
            return account;
    }
    return 0;
}

// The field's index belongs to the book and the value to the address, so both handles are needed.
// The text stays empty when nothing is written to it.
std::string ValueOf(CMailBookModule& module, MailBookHandle book, MailBookHandle address, const wchar_t* field)
{
    std::string text;
    module.GetValue(address, module.GetFieldIndex(book, field), text);
    return text;
}

TEST(MailFileModule, EachFileIsAnAccountAndItsContactsTheAddresses)
{
    ASSERT_FALSE(ContactsFolder().empty());
    const ContactsFile vcards(
        "友人", ".vcf",
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花子;;;\r\nX-PHONETIC-LAST-NAME:さとう\r\n"
        "X-PHONETIC-FIRST-NAME:はなこ\r\nADR;TYPE=HOME:;;桜町2-3-4;府中市;東京都;183-0002;\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:髙橋;一郎;;;\r\nORG:北海商事株式会社;総務課\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:𠮷田;美咲;;;\r\nEND:VCARD\r\n");
    const ContactsFile ldif("アドレス帳", ".ldif",
                            "dn: cn=鈴木 次郎\r\nobjectclass: person\r\nsn: 鈴木\r\ngivenName: 次郎\r\n"
                            "mozillaHomeLocalityName: 名古屋市中区\r\n\r\n");
    // Each module is tried with both files in the folder: its own has to be offered, the other
    // kind's has to be missing.
    const struct {
        const char* module;
        const ContactsFile& file;
        const ContactsFile& other;
        int addresses;
    } cases[] = {{"PC_MAIL_MODULE_VCARD", vcards, ldif, 3}, {"PC_MAIL_MODULE_LDIF", ldif, vcards, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        CMailBookModule module;
        ASSERT_TRUE(module.Load(FileModulePath(c.module)));
        ASSERT_NE(module.Initialize(), 0u);
        EXPECT_EQ(module.IsExistMailer(), 1);
        EXPECT_EQ(module.GetMailerOption(1), 0) << "files have no passwords";
        std::string name;
        EXPECT_TRUE(module.GetMailerName(name));
        EXPECT_FALSE(name.empty());
        // -1 says that the program has no users, as opposed to having none at the moment. User
        // handle 0 goes with it in the calls below, and any other, such as 1, is refused.
        EXPECT_EQ(module.GetUserCount(), -1);
        EXPECT_EQ(module.GetUser(0), 0u);
        const MailBookHandle account = AccountOf(module, c.file.Name());
        ASSERT_NE(account, 0u);
        EXPECT_EQ(AccountOf(module, c.other.Name()), 0u) << "the other kind's file";
        EXPECT_EQ(module.OpenAddressBook(1, account), 0u) << "no users";
        const MailBookHandle book = module.OpenAddressBook(0, account);
        ASSERT_NE(book, 0u);
        EXPECT_TRUE(module.GetName(book, name));
        EXPECT_EQ(name, Cp932(c.file.Name().c_str()));
        EXPECT_EQ(module.GetChildGroupCount(book), 0);
        ASSERT_EQ(module.GetAddressCount(book), c.addresses);
        // The count itself is the first index past the end, and it gives handle 0.
        EXPECT_EQ(module.GetAddress(book, c.addresses), 0u);
        EXPECT_LT(module.GetFieldIndex(book, L"X-ANNIVERSARY"), 0);
        module.CloseAddressBook(0, account, book);
        // The old handle is asked again on purpose: a closed book has to count as empty, not go on
        // answering from the file read before.
        EXPECT_EQ(module.GetAddressCount(book), 0) << "closed";
        EXPECT_TRUE(module.Terminate());
    }

    CMailBookModule module;
    ASSERT_TRUE(module.Load(FileModulePath("PC_MAIL_MODULE_VCARD")));
    ASSERT_NE(module.Initialize(), 0u);
    const MailBookHandle book = module.OpenAddressBook(0, AccountOf(module, vcards.Name()));
    ASSERT_NE(book, 0u);
    // The second card has no address, so its postal code has to come back empty instead of keeping
    // the first card's.
    const struct {
        int address;
        const wchar_t* field;
        const char* value;  // UTF-8, compared in code page 932
    } values[] = {
        {0, L"N-1", "佐藤"},       {0, L"N-2", "花子"},           {0, L"N-S1", "さとう"},
        {0, L"ADR;HOME-6", "183-0002"}, {0, L"ADR;HOME-4", "府中市"}, {1, L"N-1", "髙橋"},
        {1, L"ORG-2", "総務課"},   {1, L"ADR;HOME-6", ""},
        // A character code page 932 lacks: each half of its surrogate pair
        // becomes "?", as Windows' own conversion gives it.
        {2, L"N-1", "??田"},
    };
    for (const auto& v : values) {
        const MailBookHandle address = module.GetAddress(book, v.address);
        ASSERT_NE(address, 0u);
        EXPECT_EQ(ValueOf(module, book, address, v.field), Cp932(v.value)) << v.address;
    }
    // Each address has an id of its own.
    EXPECT_NE(module.GetId(module.GetAddress(book, 0)), module.GetId(module.GetAddress(book, 1)));
    module.Terminate();
}

// Holds the two ways of getting records against each other: GetRecords hands over the composed
// table in one call, while ComposeMailBookValue builds each cell from single module values. A
// change to the composing on one side only shows up here as a differing cell.
TEST(MailFileModule, AWholeBookHandedOverAtOnceIsComposedAsValueByValue)
{
    ASSERT_FALSE(ContactsFolder().empty());
    // The cards cover the cases where composing has choices to make: a building name within the
    // address, home and work side by side, a note of two lines, company with department and title,
    // a card without a reading, and one with only a given name.
    const ContactsFile vcards(
        "一括", ".vcf",
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花子;;;\r\nFN:佐藤 花子\r\nX-PHONETIC-LAST-NAME:さとう\r\n"
        "X-PHONETIC-FIRST-NAME:はなこ\r\nADR;TYPE=HOME:;マンション301;桜町2-3-4;府中市;東京都;183-0002;日本\r\n"
        "ADR;TYPE=WORK:;本館5階;梅田1-2-3;大阪市北区;大阪府;530-0001;\r\nTEL;TYPE=CELL:090-1234-5678\r\n"
        "NOTE:大学の同期\\n年賀状は毎年\r\nORG:株式会社みどり商事;営業部\r\nTITLE:課長\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:髙橋;一郎;;;\r\nEMAIL:ichiro@example.jp\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;美咲;;;\r\nSORT-STRING:みさき\r\nNICKNAME:みーちゃん\r\nEND:VCARD\r\n");
    // The double colon after description marks its value as base64, so the decoded text takes part
    // in the comparison too.
    const ContactsFile ldif("一括", ".ldif",
                            "dn: cn=鈴木 次郎\r\nobjectclass: person\r\nsn: 鈴木\r\ngivenName: 次郎\r\n"
                            "mail: jiro@example.ne.jp\r\ndescription:: 5Y+L5Lq6CuODhuODi+OCueS7sumWkw==\r\n"
                            "mozillaHomeLocalityName: 名古屋市中区\r\nmozillaHomeStreet: 栄3-4-5\r\n\r\n");
    // The index tells both ways which program's rules to compose by, so it has to belong to the
    // module named beside it.
    const struct {
        const char* module;
        int index;
        const ContactsFile& file;
        int addresses;
    } modules[] = {{"PC_MAIL_MODULE_VCARD", 0, vcards, 3}, {"PC_MAIL_MODULE_LDIF", 1, ldif, 1}};
    // Blank wanted, its style, and a mask with one bit for each row of the field table: 1u << 9
    // keeps the line breaks of row 9 alone, ~0u those of every row, 0 of none.
    const MailBookRecordOptions options[] = {
        {false, 0, 0}, {true, 1, 0}, {true, 2, 0}, {true, 1, 1u << 9} /* the memo keeps its lines */,
        {false, 0, ~0u},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        CMailBookModule module;
        ASSERT_TRUE(module.Load(FileModulePath(m.module)));
        ASSERT_NE(module.Initialize(), 0u);
        const MailBookHandle account = AccountOf(module, m.file.Name());
        const MailBookHandle book = module.OpenAddressBook(0, account);
        ASSERT_NE(book, 0u);
        for (const MailBookRecordOptions& o : options) {
            SCOPED_TRACE(testing::Message() << "blank " << o.blankWanted << " style " << o.style << " lines "
                                            << o.keepsLineBreaks);
            MailBookRecordsRequest request;
            request.module = m.index;
            request.blankWanted = o.blankWanted;
            request.style = o.style;
            request.keepsLineBreaks = o.keepsLineBreaks;
            // A new table for each set of options, so no row of the previous round can stand in
            // for one that was not delivered.
            CMailRecordTable table;
            int count = 0;
            ASSERT_TRUE(module.GetRecords(book, request, table, count));
            ASSERT_EQ(count, m.addresses);
            ASSERT_EQ(table.size(), static_cast<std::size_t>(m.addresses));
            for (int a = 0; a < m.addresses; ++a) {
                // This way the values come as code page 932 text, while the table comes in UTF-16.
                // The two can agree only for characters that the code page has, so the contacts
                // here have to keep to those.
                qn::importers::CModuleAddress address(module, book, module.GetAddress(book, a));
                for (std::size_t r = 0; r < MailBookFieldTable.size(); ++r)
                    EXPECT_EQ(std::u16string(table[static_cast<std::size_t>(a)][r]),
                              ComposeMailBookValue(m.index, MailBookFieldTable[r], address, o.ForRow(r)))
                        << "address " << a << ", item " << MailBookFieldTable[r].item;
            }
        }
        // Only the open book is handed over, and nothing when it is not.
        CMailRecordTable table;
        int count = 0;
        // book + 1 is a handle that was never given out. The call has to fail and leave the table
        // empty, not fall back on the open book.
        EXPECT_FALSE(module.GetRecords(book + 1, MailBookRecordsRequest{}, table, count));
        EXPECT_TRUE(table.empty());
        module.CloseAddressBook(0, account, book);
        // The handle was good until the line before; after the closing it is refused like an
        // unknown one, and the count is 0 as well.
        EXPECT_FALSE(module.GetRecords(book, MailBookRecordsRequest{}, table, count));
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(count, 0);
        module.Terminate();
    }
}

// A character code page 932 lacks reaches the book when the records come at
// once: they are handed over in UTF-16.
TEST(MailFileModule, RecordsAtOnceKeepWhatCodePage932Lacks)
{
    const ContactsFile vcards("吉", ".vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:𠮷田;美咲;;;\r\nEND:VCARD\r\n");
    CMailBookModule module;
    ASSERT_TRUE(module.Load(FileModulePath("PC_MAIL_MODULE_VCARD")));
    ASSERT_NE(module.Initialize(), 0u);
    const MailBookHandle book = module.OpenAddressBook(0, AccountOf(module, vcards.Name()));
    ASSERT_NE(book, 0u);
    CMailRecordTable table;
    int count = 0;
    MailBookRecordsRequest request;
    request.blankWanted = 1;
    request.style = 1;
    ASSERT_TRUE(module.GetRecords(book, request, table, count));
    ASSERT_EQ(table.size(), 1u);
    // Row 0 is the name. With the blank wanted in style 1 the two parts are joined by the
    // full-width space U+3000, and 𠮷 keeps both halves of its surrogate pair.
    EXPECT_EQ(std::u16string(table[0][0]), u"𠮷田\u3000美咲");
    module.Terminate();
}

// What the reader passed over reaches the wizard through the module: where
// in the file and why, for the open book only.
TEST(MailFileModule, TheReadersNotesComeWithTheOpenBook)
{
    using qn::importers::ReadProblem;
    const ContactsFile vcards("傷あり", ".vcf",
                              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nPHOTO;VALUE=uri:https://example.jp/a.jpg\r\n"
                              "NOTE;ENCODING=B:!!!\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:だけ\r\nEND:VCARD\r\n"
                              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花子;;;\r\n");
    const ContactsFile ldif("傷あり", ".ldif",
                            "dn: cn=鈴木 次郎\r\nsn: 鈴木\r\nmail:: ***\r\ndescription:< file:///etc/passwd\r\n\r\n");
    const struct {
        const char* module;
        const ContactsFile& file;
        std::vector<std::pair<std::size_t, ReadProblem>> notes;
    } cases[] = {
        {"PC_MAIL_MODULE_VCARD", vcards,
         {{5, ReadProblem::DamagedValue}, {7, ReadProblem::NothingToTake}, {11, ReadProblem::CardNotEnded}}},
        {"PC_MAIL_MODULE_LDIF", ldif, {{3, ReadProblem::DamagedValue}, {4, ReadProblem::ReferenceNotRead}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        CMailBookModule module;
        ASSERT_TRUE(module.Load(FileModulePath(c.module)));
        ASSERT_NE(module.Initialize(), 0u);
        const MailBookHandle account = AccountOf(module, c.file.Name());
        const MailBookHandle book = module.OpenAddressBook(0, account);
        ASSERT_NE(book, 0u);
        std::vector<std::pair<std::size_t, ReadProblem>> notes;
        // Only line and problem are compared, in the order in which the module gives them, so the
        // notes have to come in file order.
        for (const auto& note : module.GetNotes(book))
            notes.emplace_back(note.line, note.problem);
        EXPECT_EQ(notes, c.notes);
        EXPECT_TRUE(module.GetNotes(book + 1).empty()) << "not the open book";
        module.CloseAddressBook(0, account, book);
        EXPECT_TRUE(module.GetNotes(book).empty()) << "closed";
        module.Terminate();
    }
}

}  // namespace
