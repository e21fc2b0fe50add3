// ContactXML files as other programs write them, read into rows by item, and
// files that are no ContactXML or are malformed refused.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "addressbook/core/ContactXmlFile.h"
#include "misc/core/Cp932.h"

namespace {

using qn::adl::ContactXmlResult;

// Row i of a read as item -> text (blank items left out).
std::vector<std::map<int, std::u16string>> Contacts(const qn::adl::ContactXmlRead& read)
{
    // One map is built per row in file order, so contacts[i] stands for read.rows[i] and the tests
    // can index by contact.
    std::vector<std::map<int, std::u16string>> out;
    // The columns run parallel to the cells of a row: columns[i] is the item number under which
    // cell i is stored.
    const std::vector<int>& columns = qn::adl::ContactXmlColumns();
    for (const auto& row : read.rows) {
        // The map is added before its cells are looked at, so a row with nothing but blanks still
        // gives an empty map and the count stays that of the rows.
        std::map<int, std::u16string>& contact = out.emplace_back();
        // Both bounds are checked, so a row of a length other than the column list is compared as
        // far as the two agree instead of being read past its end.
        for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i)
            if (!row[i].empty()) contact[columns[i]] = row[i];
    }
    // Blank items are missing from the maps, so comparing a whole map also fails on an item that
    // was filled but not expected.
    return out;
}

// Wraps bare ContactXMLItem elements in a declaration and a root with the default namespace. The
// text is joined as UTF-16 and turned into UTF-8 in one go, which must agree with the encoding the
// declaration names.
std::string File(std::u16string_view items)
{
    return qn::misc::Utf16ToUtf8(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 u"<ContactXML xmlns=\"http://www.xmlns.org/2002/ContactXML\" "
                                 u"creator=\"http://example.jp/address\" version=\"1.1\">\n" +
                                 std::u16string(items) + u"</ContactXML>\n");
}

// Three contacts in one file cover different ways of giving the same data. Each is compared as a
// whole map, so a value that lands under the wrong item fails twice, as missing there and as extra
// here.
TEST(ContactXml, ContactsOfOtherProgramsFillTheirItems)
{
    const std::string file = File(
        // Full address only, a joint family of three with their honorifics.
        u"<ContactXMLItem lastModifiedDate=\"2026-11-30T10:00:00+09:00\">"
        u"<PersonName><PersonNameItem xml:lang=\"ja-JP\">"
        u"<FullName pronunciation=\"やまだ たろう\">山田 太郎</FullName>"
        u"<FirstName pronunciation=\"たろう\">太郎</FirstName><LastName pronunciation=\"やまだ\">山田</LastName>"
        u"</PersonNameItem></PersonName>"
        u"<Address><AddressItem locationType=\"Home\" preference=\"True\" xml:lang=\"ja-JP\">"
        u"<AddressCode codeDomain=\"ZIP7\">1000001</AddressCode>"
        u"<FullAddress>東京都千代田区千代田1-1</FullAddress></AddressItem></Address>"
        u"<Phone><PhoneItem usage=\"Private\" phoneDevice=\"Phone\">03-1234-5678</PhoneItem>"
        u"<PhoneItem usage=\"Private\" phoneDevice=\"Cellular\">090-1111-2222</PhoneItem></Phone>"
        u"<Email><EmailItem usage=\"Private\" emailDevice=\"PC\">taro@example.jp</EmailItem></Email>"
        u"<Extension>"
        u"<ExtensionItem extensionType=\"Common\" name=\"Suffix\" xml:lang=\"ja-JP\">様</ExtensionItem>"
        u"<ExtensionItem extensionType=\"Common\" name=\"NamesOfFamily\" xml:lang=\"ja-JP\">花子</ExtensionItem>"
        u"<ExtensionItem extensionType=\"Common\" name=\"NamesOfFamily\" xml:lang=\"ja-JP\">一郎</ExtensionItem>"
        u"<ExtensionItem extensionType=\"Common\" name=\"NamesOfFamily\" xml:lang=\"ja-JP\">さくら</ExtensionItem>"
        u"<ExtensionItem extensionType=\"Extended\" name=\"X-NYCardHistory\" xml:lang=\"ja-JP\">5550</ExtensionItem>"
        u"</Extension></ContactXMLItem>\n"
        // Address lines only, at home and at the office, 𠮷 in the name, no full name.
        u"<ContactXMLItem><PersonName><PersonNameItem xml:lang=\"ja-JP\">"
        u"<LastName pronunciation=\"よしだ\">𠮷田</LastName><FirstName pronunciation=\"はなこ\">花子</FirstName>"
        u"</PersonNameItem></PersonName>"
        u"<Address>"
        u"<AddressItem locationType=\"Office\"><AddressCode codeDomain=\"ZIP7\">5300001</AddressCode>"
        u"<AddressLine addressLineType=\"Prefecture\">大阪府</AddressLine><AddressLine addressLineType=\"City\">大阪市北区</AddressLine>"
        u"<AddressLine addressLineType=\"Town\">梅田</AddressLine><AddressLine addressLineType=\"Number\">1-2-3</AddressLine>"
        u"<AddressLine addressLineType=\"Building\">梅田スカイビル 12F</AddressLine></AddressItem>"
        u"<AddressItem locationType=\"Home\"><AddressCode>064-0941</AddressCode>"
        u"<AddressLine addressLineType=\"Prefecture\">北海道</AddressLine><AddressLine addressLineType=\"City\">札幌市中央区</AddressLine>"
        u"<AddressLine addressLineType=\"Town\">旭ケ丘5丁目</AddressLine><AddressLine addressLineType=\"Number\">6-7</AddressLine>"
        u"</AddressItem></Address>"
        u"<Occupation><OccupationItem><OrganizationName pronunciation=\"かぶしきがいしゃみどりしょうじ\">株式会社みどり商事</OrganizationName>"
        u"<Department>営業本部</Department><Department>第二営業部</Department><JobTitle>課長</JobTitle></OccupationItem></Occupation>"
        u"<Phone><PhoneItem usage=\"Official\" phoneDevice=\"Phone\">06-6440-0000</PhoneItem>"
        u"<PhoneItem usage=\"Official\" phoneDevice=\"Fax\">06-6440-0001</PhoneItem></Phone>"
        u"<Email><EmailItem usage=\"Official\">h.yoshida@midori.example.jp</EmailItem>"
        u"<EmailItem usage=\"Private\">hanako@example.jp</EmailItem><EmailItem usage=\"Private\">hana2@example.jp</EmailItem></Email>"
        u"<Web><WebItem usage=\"Official\">https://midori.example.jp/</WebItem></Web>"
        u"</ContactXMLItem>\n"
        // An address of another kind goes home; pretty-printed text is trimmed.
        u"<ContactXMLItem>\n  <PersonName>\n    <PersonNameItem>\n      <FullName>\n        三室 健\n      </FullName>\n"
        u"    </PersonNameItem>\n  </PersonName>\n  <Address>\n    <AddressItem locationType=\"Others\">\n"
        u"      <AddressCode codeDomain=\"ZIP7\">5140000</AddressCode>\n      <FullAddress>三重県津市三室町1番地</FullAddress>\n"
        u"    </AddressItem>\n  </Address>\n</ContactXMLItem>\n");
    // The limit of 100 lies far above the three contacts, so it plays no part in this read.
    const auto read = qn::adl::DecodeContactXml(file, 100);
    ASSERT_EQ(read.result, ContactXmlResult::Ok);
    const auto contacts = Contacts(read);
    // Stops the test here if the count is off, since the checks below index contacts 0 to 2.
    ASSERT_EQ(contacts.size(), 3u);
    // FullName and its pronunciation give items 14 and 15 although first and last name are there
    // too. The three NamesOfFamily entries fill 18, 21 and 24 in file order, the one Suffix goes
    // to 16 alone, and the X-NYCardHistory extension leaves no trace.
    EXPECT_EQ(contacts[0], (std::map<int, std::u16string>{
                               {14, u"山田 太郎"}, {15, u"やまだ たろう"}, {16, u"様"}, {18, u"花子"}, {21, u"一郎"},
                               {24, u"さくら"}, {33, u"1000001"}, {34, u"東京都千代田区千代田1-1"},
                               {37, u"03-1234-5678"}, {39, u"090-1111-2222"}, {42, u"taro@example.jp"}}));
    // Without a FullName the name is put together as last name, U+3000, first name, but the
    // reading is joined with a plain blank. The kind of address decides the items, not its place
    // in the file: Office comes first yet fills 49 to 51, Home fills 33 and 34. Prefecture, City,
    // Town and Number are joined with nothing between them, while Building stays apart in 51. The
    // two private mail addresses take 42 and 43 in order, and the second Department goes to 178.
    EXPECT_EQ(contacts[1], (std::map<int, std::u16string>{
                               {14, u"𠮷田\u3000花子"}, {15, u"よしだ はなこ"}, {33, u"064-0941"},
                               {34, u"北海道札幌市中央区旭ケ丘5丁目6-7"}, {42, u"hanako@example.jp"},
                               {43, u"hana2@example.jp"}, {46, u"株式会社みどり商事"}, {47, u"営業本部"},
                               {178, u"第二営業部"}, {48, u"課長"}, {49, u"5300001"}, {50, u"大阪府大阪市北区梅田1-2-3"},
                               {51, u"梅田スカイビル 12F"}, {53, u"06-6440-0000"}, {54, u"06-6440-0001"},
                               {58, u"h.yoshida@midori.example.jp"}, {60, u"https://midori.example.jp/"}}));
    // Line breaks and indentation around the name are gone, but the blank inside 三室 健 stays.
    // Having no pronunciation, the contact has no item 15 at all.
    EXPECT_EQ(contacts[2], (std::map<int, std::u16string>{
                               {14, u"三室 健"}, {33, u"5140000"}, {34, u"三重県津市三室町1番地"}}));
}

// Two variations at once: text that is not UTF-8, and element names that carry a namespace prefix
// instead of using the default namespace.
TEST(ContactXml, ShiftJisFilesAndPrefixedNamesAreRead)
{
    // The bytes are converted to CP932 so that they match the Shift_JIS declaration; as UTF-8 they
    // would contradict it.
    const std::string file = qn::misc::Utf16ToCp932(
        u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"
        u"<cx:ContactXML xmlns:cx=\"http://www.xmlns.org/2002/ContactXML\" version=\"1.1\" creator=\"urn:x\">"
        u"<cx:ContactXMLItem><cx:PersonName><cx:PersonNameItem><cx:FullName pronunciation=\"そうま ひょうご\">相馬 表吾</cx:FullName>"
        u"</cx:PersonNameItem></cx:PersonName></cx:ContactXMLItem></cx:ContactXML>");
    // The result is not checked on its own: a refused file gives no rows, so the count below would
    // catch it.
    const auto contacts = Contacts(qn::adl::DecodeContactXml(file, 10));
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], (std::map<int, std::u16string>{{14, u"相馬 表吾"}, {15, u"そうま ひょうご"}}));
}

// Each case must give its own reason for the refusal, and no rows with it, so a caller cannot pick
// up part of a bad file.
TEST(ContactXml, FilesThatAreNoContactXmlOrAreMalformedAreRefused)
{
    // A complete, valid contact. Cases built around it are therefore refused for what their label
    // says and not for lacking a contact.
    const std::string one = "<ContactXMLItem><PersonName><PersonNameItem><FullName>佐藤 一郎</FullName>"
                            "</PersonNameItem></PersonName></ContactXMLItem>";
    struct Case {
        const char* label;
        std::string bytes;
        ContactXmlResult expected;
    };
    // The closing tag </ContactXMLItem> is 17 characters long, so cutting 17 off puts &company;
    // inside the item before it is closed again. Cutting at 40 ends within the PersonNameItem
    // start tag, as the two tags before it take 28. The vcards document is well-formed, hence
    // NotContactXml and not NotXml. An item holding nothing but an empty PersonName counts as no
    // contact.
    const Case cases[] = {
        {"a document type", "<?xml version=\"1.0\"?><!DOCTYPE ContactXML SYSTEM \"ContactXML_01_01_20020615.dtd\">"
                            "<ContactXML version=\"1.1\">" + one + "</ContactXML>", ContactXmlResult::NotXml},
        {"an entity of its own", "<ContactXML>" + one.substr(0, one.size() - 17) + "&company;</ContactXMLItem></ContactXML>",
         ContactXmlResult::NotXml},
        {"cut in the middle", "<ContactXML>" + one.substr(0, 40), ContactXmlResult::NotXml},
        {"another root", "<vcards>" + one + "</vcards>", ContactXmlResult::NotContactXml},
        {"a CSV file", qn::misc::Utf16ToCp932(u"氏名,住所\r\n山田太郎,東京都\r\n"), ContactXmlResult::NotXml},
        {"no contacts", "<ContactXML version=\"1.1\" creator=\"urn:x\"/>", ContactXmlResult::NoContacts},
        {"only blank contacts", "<ContactXML><ContactXMLItem><PersonName/></ContactXMLItem></ContactXML>",
         ContactXmlResult::NoContacts},
        {"more contacts than the book takes", "<ContactXML>" + one + one + one + "</ContactXML>", ContactXmlResult::TooMany},
    };
    for (const Case& c : cases) {
        // A limit of 2 is passed to all the cases, but it matters just for the last one with its
        // three contacts; the others hold one at most.
        const auto read = qn::adl::DecodeContactXml(c.bytes, 2);
        EXPECT_EQ(read.result, c.expected) << c.label;
        // This holds for TooMany as well: the first two contacts are not handed over as a partial
        // read.
        EXPECT_TRUE(read.rows.empty()) << c.label;
    }
    // The other side of the limit: two contacts with a limit of 2 are read, three above were
    // refused.
    EXPECT_EQ(qn::adl::DecodeContactXml("<ContactXML>" + one + one + "</ContactXML>", 2).rows.size(), 2u)
        << "exactly the limit is read";
}

// Encodes records and decodes the bytes again, so writer and reader must agree on where each item
// lives in the XML.
TEST(ContactXml, WrittenRecordsReadBackItemByItem)
{
    using Texts = qn::adl::ItemTexts;
    // The values are picked to strain the XML: <, > and & in a company name and & in a web address
    // need escaping, 𠮷 is a surrogate pair in UTF-16, and the note in 36 has quotes, a blank line
    // and CR LF breaks. An XML parser turns a literal CR LF into LF, so getting the CR back needs
    // care on the way. The second record has a name and nothing else.
    const std::vector<Texts> records = {
        {{14, u"𠮷田 太郎"}, {15, u"よしだ たろう"}, {16, u"様"}, {18, u"花子"}, {19, u"様"}, {24, u"さくら"},
         {25, u"ちゃん"}, {33, u"100-0001"}, {34, u"東京都千代田区千代田1-1"}, {35, u"グランドメゾン千代田 301"},
         {37, u"03-1234-5678"}, {38, u"03-1234-5679"}, {39, u"090-1111-2222"}, {42, u"taro@example.jp"},
         {43, u"taro2@example.jp"}, {44, u"http://taro.example.jp/?a=1&b=2"}, {46, u"株式会社<みどり>&商事"},
         {47, u"営業本部"}, {178, u"第二営業部"}, {48, u"課長"}, {49, u"530-0001"}, {50, u"大阪府大阪市北区梅田1-2-3"},
         {51, u"梅田スカイビル 12F"}, {53, u"06-6440-0000"}, {54, u"06-6440-0001"}, {55, u"080-3333-4444"},
         {58, u"t.yoshida@midori.example.jp"}, {59, u"sales@midori.example.jp"}, {60, u"https://midori.example.jp/"},
         {36, u"大学の同期\r\n年賀状は毎年\r\n\r\n\"喪中\" 2025年"}},
        {{14, u"佐藤"}},
        {{14, u"髙橋 一郎"}, {33, u"0640941"}, {34, u"北海道札幌市中央区旭ケ丘5丁目6-7"}},
    };
    // Starts at 1 so that the 0 expected below proves the encoder sets the count itself.
    std::size_t dropped = 1;
    const std::string bytes = qn::adl::EncodeContactXml(records, dropped);
    EXPECT_EQ(dropped, 0u);
    // A document type would make the file unreadable here, as DecodeContactXml answers NotXml to
    // one.
    EXPECT_EQ(bytes.find("<!DOCTYPE"), std::string::npos);
    const auto contacts = Contacts(qn::adl::DecodeContactXml(bytes, 10));
    // Also guards the loop, which reads contacts[i] for each record.
    ASSERT_EQ(contacts.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Copying into a map sorts the items by number, so the order in which a record lists them
        // (178 before 48, 36 last) does not matter to the comparison. Items 33 and 49 then lose
        // their hyphen: 100-0001 is expected back as 1000001, while 0640941 stays as it is.
        std::map<int, std::u16string> expected(records[i].begin(), records[i].end());
        // Postal codes travel as seven digits.
        for (int postal : {33, 49})
            if (expected.count(postal)) std::erase(expected[postal], u'-');
        EXPECT_EQ(contacts[i], expected) << "record " << i + 1;
    }
}

}  // namespace
