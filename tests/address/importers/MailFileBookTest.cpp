// The address books kept as files in a module's folders: which files are
// offered, in which order, and what an opened one answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "address/importers/core/MailFileBook.h"
#include "misc/core/Cp932.h"

namespace {

using qn::importers::CMailFileBook;
using qn::importers::MailFileKind;
namespace fs = std::filesystem;

// The two cards fill different fields: only the first has a reading, an address and a telephone
// number, only the second a company and mail. Each can so be asked for a field it lacks.
const std::string kTwoCards =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花子;;;\r\nFN:佐藤 花子\r\nX-PHONETIC-LAST-NAME:さとう\r\n"
    "X-PHONETIC-FIRST-NAME:はなこ\r\nADR;TYPE=HOME:;;桜町2-3-4;府中市;東京都;183-0002;\r\n"
    "TEL;TYPE=CELL:080-2222-3333\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:髙橋;一郎;;;\r\nFN:髙橋 一郎\r\nORG:北海商事株式会社;総務課\r\n"
    "EMAIL;TYPE=INTERNET:ichiro@example.co.jp\r\nEND:VCARD\r\n";

// One person in Thunderbird's attribute names, the values in plain UTF-8. The blank line at the
// end closes the entry.
const std::string kThunderbird =
    "dn: cn=鈴木 次郎,mail=jiro@example.ne.jp\r\nobjectclass: top\r\nobjectclass: person\r\n"
    "objectclass: inetOrgPerson\r\nobjectclass: mozillaAbPersonAlpha\r\ngivenName: 次郎\r\nsn: 鈴木\r\n"
    "cn: 鈴木 次郎\r\nmail: jiro@example.ne.jp\r\nmozillaHomePostalCode: 460-0008\r\n"
    "mozillaHomeState: 愛知県\r\nmozillaHomeLocalityName: 名古屋市中区\r\nmozillaHomeStreet: 栄3-5-12\r\n\r\n";

std::string Utf8(const std::u16string& text) { return qn::misc::Utf16ToUtf8(text); }

// A file name written in UTF-8, as the name the system stores.
fs::path Named(const char* utf8) { return fs::u8path(utf8); }

// Lists the names in index order, the same index that Open takes, and in UTF-8 so that a failed
// comparison can be read.
std::vector<std::string> Names(const CMailFileBook& book)
{
    std::vector<std::string> names;
    for (int i = 0; i < book.FileCount(); ++i)
        names.push_back(Utf8(book.FileName(i)));
    return names;
}

TEST(MailFileBook, OffersTheKindsFilesOfEachFolderByName)
{
    pctest::TempDir contacts, documents;
    // Every file gets the same vCard text, the .ldif ones too, so only the extension can decide
    // what is offered. It counts in either case, and a file named just "vcf" has none.
    for (const char* name : {"友人.vcf", "会社.VCF", "家族.vcard", "名簿.ldif", "古い名簿.LDI", "メモ.txt", "vcf"})
        pctest::WriteFileBytes(contacts.path() / Named(name), kTwoCards);
    pctest::WriteFileBytes(documents.path() / Named("iPhoneの連絡先.vcf"), kTwoCards);
    fs::create_directory(documents.path() / Named("下の階.vcf"));  // a folder, not a file
    fs::create_directory(documents.path() / Named("保存"));
    pctest::WriteFileBytes(documents.path() / Named("保存") / Named("奥の.vcf"), kTwoCards);  // below a folder: not searched

    // Folders come in the order given, names are sorted within each: 会, 友, 家 rise in code order,
    // and the iPhone file stands last only because its folder is the second.
    const struct {
        MailFileKind kind;
        std::vector<std::string> files;
    } cases[] = {
        {MailFileKind::VCard, {"会社.VCF", "友人.vcf", "家族.vcard", "iPhoneの連絡先.vcf"}},
        {MailFileKind::Ldif, {"古い名簿.LDI", "名簿.ldif"}},
    };
    for (const auto& c : cases) {
        // The third folder does not exist; it adds no files and must not keep the others from
        // being listed.
        CMailFileBook book(c.kind, {contacts.path(), documents.path(), contacts.path() / Named("ない")});
        EXPECT_EQ(Names(book), c.files);
        EXPECT_EQ(book.OpenFile(), -1);
    }
}

TEST(MailFileBook, AnOpenedFileAnswersByContactAndField)
{
    pctest::TempDir folder;
    pctest::WriteFileBytes(folder.path() / Named("連絡先.vcf"), kTwoCards);
    pctest::WriteFileBytes(folder.path() / Named("空.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n");
    pctest::WriteFileBytes(folder.path() / Named("アドレス帳.ldif"), kThunderbird);
    CMailFileBook vcards(MailFileKind::VCard, {folder.path()});
    ASSERT_EQ(Names(vcards), (std::vector<std::string>{"空.vcf", "連絡先.vcf"}));
    EXPECT_FALSE(vcards.Open(0)) << "a file without a contact";
    EXPECT_EQ(vcards.OpenFile(), -1);
    // Two files are offered, so 2 is the first index past the end.
    EXPECT_FALSE(vcards.Open(2));
    ASSERT_TRUE(vcards.Open(1));
    EXPECT_EQ(vcards.OpenFile(), 1);
    ASSERT_EQ(vcards.ContactCount(), 2);

    // The number after a field's name counts the parts of the value from 1. In
    // ";;桜町2-3-4;府中市;東京都;183-0002;" part 3 is the street, 4 the city, 5 the prefecture and 6 the
    // postal code. Contacts 2 and -1 lie outside the file and answer with empty text.
    const struct {
        int contact;
        const char* field;
        const char* value;
    } values[] = {
        {0, "N-1", "佐藤"},          {0, "N-2", "花子"},        {0, "N-S1", "さとう"},
        {0, "N-S2", "はなこ"},       {0, "ADR;HOME-6", "183-0002"}, {0, "ADR;HOME-5", "東京都"},
        {0, "ADR;HOME-4", "府中市"}, {0, "ADR;HOME-3", "桜町2-3-4"}, {0, "TEL;CELL;VOICE", "080-2222-3333"},
        {0, "ORG-1", ""},            {1, "N-1", "髙橋"},        {1, "ORG-1", "北海商事株式会社"},
        {1, "ORG-2", "総務課"},      {1, "EMAIL;INTERNET", "ichiro@example.co.jp"},
        {2, "N-1", ""},              {-1, "N-1", ""},
    };
    for (const auto& v : values) {
        const int field = CMailFileBook::FieldIndex(v.field);
        ASSERT_GE(field, 0) << v.field;
        EXPECT_EQ(Utf8(vcards.Value(v.contact, field)), v.value) << v.contact << " " << v.field;
    }
    // An unknown field name gives a negative index, while an index beyond the fields gives an
    // empty value.
    EXPECT_LT(CMailFileBook::FieldIndex("X-MS-CARDPICTURE"), 0);
    EXPECT_EQ(Utf8(vcards.Value(0, 999)), "");

    CMailFileBook ldif(MailFileKind::Ldif, {folder.path()});
    ASSERT_EQ(ldif.FileCount(), 1);
    ASSERT_TRUE(ldif.Open(0));
    ASSERT_EQ(ldif.ContactCount(), 1);
    EXPECT_EQ(Utf8(ldif.Value(0, CMailFileBook::FieldIndex("ADR;HOME-4"))), "名古屋市中区");
    EXPECT_EQ(Utf8(ldif.Value(0, CMailFileBook::FieldIndex("EMAIL;INTERNET"))), "jiro@example.ne.jp");
    // Closing drops the contacts and the open index together, leaving the book as it was before
    // Open.
    ldif.Close();
    EXPECT_EQ(ldif.ContactCount(), 0);
    EXPECT_EQ(ldif.OpenFile(), -1);
}

}  // namespace
