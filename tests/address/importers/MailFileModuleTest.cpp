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
#include "misc/core/Cp932.h"

namespace {

using qn::importers::CMailBookModule;
using qn::importers::MailBookHandle;
namespace fs = std::filesystem;

std::wstring FileModulePath(const char* variable)
{
    const std::string path = pctest::PathFromEnvironment(variable);
    return std::wstring(path.begin(), path.end());
}


std::string Cp932(const char* utf8) { return qn::misc::Utf16ToCp932(qn::misc::Utf8ToUtf16(utf8)); }

// A file of the test's own in the Contacts folder, removed afterwards.
class ContactsFile {
public:
    ContactsFile(const std::string& base, const char* extension, const std::string& bytes)
        : m_name(pctest::UniqueName(base) + extension), m_path(ContactsFolder() / fs::u8path(m_name))
    {
        pctest::WriteFileBytes(m_path, bytes);
    }
    ~ContactsFile()
    {
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    fs::path m_path;
};

// The account whose name is the file's, 0 when it is not offered.
MailBookHandle AccountOf(CMailBookModule& module, const std::string& name)
{
    const int count = module.GetAccountCount(0);
    for (int i = 0; i < count; ++i) {
        const MailBookHandle account = module.GetAccount(0, i);
        std::string text;
        if (account && module.GetName(account, text) && text == Cp932(name.c_str()))
            return account;
    }
    return 0;
}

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
        EXPECT_EQ(module.GetAddress(book, c.addresses), 0u);
        EXPECT_LT(module.GetFieldIndex(book, L"X-ANNIVERSARY"), 0);
        module.CloseAddressBook(0, account, book);
        EXPECT_EQ(module.GetAddressCount(book), 0) << "closed";
        EXPECT_TRUE(module.Terminate());
    }

    CMailBookModule module;
    ASSERT_TRUE(module.Load(FileModulePath("PC_MAIL_MODULE_VCARD")));
    ASSERT_NE(module.Initialize(), 0u);
    const MailBookHandle book = module.OpenAddressBook(0, AccountOf(module, vcards.Name()));
    ASSERT_NE(book, 0u);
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

}  // namespace
