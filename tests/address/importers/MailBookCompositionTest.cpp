// One item's text from a module address, as the import wizard makes it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailContactAddress.h"
#include "address/importers/core/MailContactRecords.h"
#include "address/importers/core/MailRecordTable.h"
#include "address/importers/core/VCardReader.h"

namespace {

using qn::importers::ComposeMailBookValue;
using qn::importers::DetectNameSpaceStyle;
using qn::importers::FindMailBookRow;
using qn::importers::IMailBookAddress;
using qn::importers::MailBookComposeOptions;

// A module address whose book knows only the fields given.
class CFakeAddress : public IMailBookAddress {
public:
    explicit CFakeAddress(std::map<std::string, std::u16string> values) : m_values(std::move(values)) {}
    int FieldIndex(std::string_view name) override
    {
        // The index is the place in the map's key order, not the order of writing: in kYamada
        // "ADR;HOME-2" is 0, "FN" is 4 and "N-1" is 5.
        int index = 0;
        for (const auto& entry : m_values) {
            if (entry.first == name)
                return index;
            ++index;
        }
        return -1;
    }
    std::u16string Value(int index) override
    {
        // The index must be one that FieldIndex gave for this object; -1 or a number past the end
        // would step outside the map.
        auto it = m_values.begin();
        std::advance(it, index);
        return it->second;
    }

private:
    // Not changed after construction, so an index from FieldIndex stays good.
    std::map<std::string, std::u16string> m_values;
};

// The note holds a line break and ends in a control character; both go when line breaks are not
// kept and both stay when they are.
const std::map<std::string, std::u16string> kYamada = {
    {"N-1", u"山田"}, {"N-2", u"太郎"}, {"N-S1", u"やまだ"}, {"N-S2", u"たろう"}, {"FN", u"山田 太郎"},
    {"ADR;HOME-5", u"東京都"}, {"ADR;HOME-4", u"千代田区"}, {"ADR;HOME-3", u"丸の内1-9-1"}, {"ADR;HOME-2", u"丸の内ビル3階"},
    {"NOTE", u"年賀状\r\n喪中に注意\x03"},
};

TEST(MailBookComposition, ItemsByModuleAndOptions)
{
    // An empty field and an unknown one differ. With N-1 empty the composition goes on to 花子, but
    // with ADR;HOME-4 unknown it ends after 大阪府 and the street is not taken.
    const struct {
        const char* label;
        int module, item;
        std::map<std::string, std::u16string> address;
        // In order: whether a blank goes between the parts of a name, its style (1 ideographic, 2
        // a plain space), and whether line breaks are kept. A reading gets the plain space even
        // under style 1.
        MailBookComposeOptions options;
        std::u16string text;
    } cases[] = {
        {"name with an ideographic blank", 0, 14, kYamada, {true, 1, false}, u"山田\u3000太郎"},
        {"reading with a space though the book uses ideographic", 0, 15, kYamada, {true, 1, false}, u"やまだ たろう"},
        {"name with a space", 6, 14, kYamada, {true, 2, false}, u"山田 太郎"},
        {"name without a blank when not wanted", 0, 14, kYamada, {false, 1, false}, u"山田太郎"},
        {"display name alone, never a blank", 3, 14, kYamada, {true, 1, false}, u"山田 太郎"},
        {"an empty family name gives no leading blank", 0, 14, {{"N-1", u""}, {"N-2", u"花子"}}, {true, 1, false},
         u"花子"},
        {"region, locality and street joined", 0, 34, kYamada, {}, u"東京都千代田区丸の内1-9-1"},
        {"a module whose line 1 is one field", 2, 34, kYamada, {}, u"丸の内ビル3階"},
        {"an unknown field ends the composition", 0, 34, {{"ADR;HOME-5", u"大阪府"}, {"ADR;HOME-3", u"梅田1-1-3"}}, {},
         u"大阪府"},
        {"a module without the item", 4, 15, kYamada, {true, 1, false}, u""},
        {"a memo loses its line breaks", 0, 36, kYamada, {}, u"年賀状喪中に注意"},
        {"a memo keeps them where the item does", 0, 36, kYamada, {false, 0, true}, u"年賀状\r\n喪中に注意\x03"},
    };
    for (const auto& c : cases) {
        CFakeAddress address(c.address);
        const auto* row = FindMailBookRow(c.item);
        // ASSERT and not EXPECT, because the row is dereferenced next.
        ASSERT_NE(row, nullptr) << c.label;
        EXPECT_EQ(ComposeMailBookValue(c.module, *row, address, c.options), c.text) << c.label;
    }
}

TEST(MailBookComposition, TheBooksBlankIsTheFirstFoundInItsFirstNames)
{
    const struct {
        std::vector<std::u16string> names;
        // 1 is an ideographic blank, 2 a plain space, 0 neither. The first name that has a blank
        // decides, so 佐藤 花子 gives 2 after 山田太郎 has given nothing. In the name with 様, which holds
        // both kinds, the plain space wins although it comes later.
        int style;
    } cases[] = {
        {{u"山田\u3000太郎", u"佐藤 花子"}, 1},
        {{u"山田太郎", u"佐藤 花子", u"鈴木\u3000一郎"}, 2},
        {{u"山田\u3000太郎 様"}, 2},
        {{u"山田太郎", u"佐藤花子"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectNameSpaceStyle(c.names), c.style) << c.names.size();
}

TEST(MailBookComposition, TheTableHasEveryItemOnceAndThePreviewsItems)
{
    std::map<int, int> seen;
    // The keys are the different item numbers, so the size checked below is 21 however the rows
    // are ordered. A record in the lent table further down has the same number of columns.
    for (const auto& row : qn::importers::MailBookFieldTable)
        ++seen[row.item];
    EXPECT_EQ(seen.size(), 21u);
    for (int item : qn::importers::kMailBookPreviewItems)
        EXPECT_NE(FindMailBookRow(item), nullptr) << item;
    // An item without a row gives null, so a caller that takes item numbers from elsewhere has to
    // test the result before using it.
    EXPECT_EQ(FindMailBookRow(35), nullptr);
}

// A phone's vCard read here and composed as the wizard would with the first
// module's column: names, joined address lines, the second work line.
TEST(MailBookComposition, AReadVCardComposesEveryItemOfTheFirstModule)
{
    // The addresses carry group prefixes such as "item1." and the types are written as lower-case
    // "type"; neither may keep the reader from telling home from work.
    const auto read = qn::importers::ReadVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nX-PHONETIC-FIRST-NAME:たろう\r\nX-PHONETIC-LAST-NAME:やまだ\r\n"
        "ORG:株式会社ポルタ;営業部;\r\nTEL;type=CELL:090-1234-5678\r\n"
        "item1.ADR;type=HOME:;;丸の内1-9-1;千代田区;東京都;100-0005;日本\r\n"
        "item2.ADR;type=WORK:;サンシャイン60 45階;東池袋3-1-1;豊島区;東京都;170-6045;日本\r\n"
        "NOTE:年賀状\\n喪中に注意\r\nEND:VCARD\r\n");
    ASSERT_EQ(read.contacts.size(), 1u);
    qn::importers::CMailContactAddress address(read.contacts[0]);
    // Item 37 is expected empty because the card has only a cell number, which goes to 39. Item 50
    // joins 東京都, 豊島区 and 東池袋3-1-1, the reverse of their order in ADR.
    const struct {
        int item;
        std::u16string text;
    } cases[] = {
        {14, u"山田\u3000太郎"}, {15, u"やまだ たろう"}, {33, u"100-0005"}, {34, u"東京都千代田区丸の内1-9-1"},
        {39, u"090-1234-5678"}, {37, u""}, {46, u"株式会社ポルタ"}, {47, u"営業部"}, {36, u"年賀状喪中に注意"},
        {49, u"170-6045"}, {50, u"東京都豊島区東池袋3-1-1"}, {51, u"サンシャイン60 45階"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposeMailBookValue(0, *FindMailBookRow(c.item), address, {true, 1, false}), c.text) << c.item;
}

// The records made at once from read contacts are the items composed one
// by one, for every module's field lists and every option: contacts with
// and without readings, a display name alone, a memo with lines, two
// addresses, a contact with only a company.
TEST(MailBookComposition, RecordsAtOnceAreTheItemsComposedOneByOne)
{
    const auto read = qn::importers::ReadVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\nX-PHONETIC-LAST-NAME:やまだ\r\n"
        "X-PHONETIC-FIRST-NAME:たろう\r\nNICKNAME:たろちゃん\r\nTEL;TYPE=HOME:03-1234-5678\r\n"
        "TEL;TYPE=HOME,FAX:03-1234-5679\r\nTEL;TYPE=WORK:06-1111-2222\r\nTEL;TYPE=PAGER:020-1234-5678\r\n"
        "ADR;TYPE=HOME:;メゾン丸の内 201;丸の内1-9-1;千代田区;東京都;100-0005;日本\r\n"
        "ADR;TYPE=WORK:;本館5階;梅田1-2-3;大阪市北区;大阪府;530-0001;\r\nURL:https://example.jp/taro\r\n"
        "URL;TYPE=WORK:https://example.co.jp/\r\nNOTE:年賀状\\n喪中に注意\r\nTITLE:部長\r\n"
        "ORG:株式会社ポルタ;営業部\r\nEMAIL:taro@example.jp\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:髙橋 一郎\r\nTEL;TYPE=CELL:090-1234-5678\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:;;;;\r\nORG:有限会社みどり商店\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;;;;\r\nSORT-STRING:さとう\r\nEND:VCARD\r\n");
    ASSERT_EQ(read.contacts.size(), 4u);
    // The third value is a set of bits that ForRow turns into the choice for one row: no bit, bit
    // 9 alone, and all bits.
    const qn::importers::MailBookRecordOptions options[] = {
        {false, 0, 0}, {true, 1, 0}, {true, 2, 0}, {true, 1, 1u << 9}, {false, 0, ~0u}};
    for (int module = 0; module < qn::importers::kMailBookModuleCount; ++module)
        for (const auto& o : options) {
            // Made anew for each module and option, since records are appended and would pile up.
            qn::importers::CMailRecordTable table;
            qn::importers::AppendContactRecords(read.contacts, module, o, table);
            ASSERT_EQ(table.size(), read.contacts.size()) << module;
            for (std::size_t c = 0; c < read.contacts.size(); ++c) {
                qn::importers::CMailContactAddress address(read.contacts[c]);
                // Column r of a record belongs to row r of MailBookFieldTable, which is what lets
                // the two ways be compared cell by cell.
                for (std::size_t r = 0; r < qn::importers::MailBookFieldTable.size(); ++r)
                    EXPECT_EQ(std::u16string(table[c][r]),
                              ComposeMailBookValue(module, qn::importers::MailBookFieldTable[r], address, o.ForRow(r)))
                        << "module " << module << ", contact " << c << ", item "
                        << qn::importers::MailBookFieldTable[r].item << ", blank " << o.blankWanted << " style "
                        << o.style << " lines " << o.keepsLineBreaks;
            }
        }
}

// A table lent by a module is taken only when its column ends rise; what
// was there before stays.
TEST(MailRecordTable, LentRecordsAreTakenOnlyWhenTheirEndsRise)
{
    qn::importers::CMailRecordTable table;
    // Fills only two columns; the others must read as empty, as table[0][2] shows below.
    table.Append({u"元からの人", u"もとからのひと"});
    const std::u16string text = u"佐藤 花子さとう はなこ183-0002髙橋 一郎";
    std::vector<std::uint32_t> ends(42, 0);
    // Ends count UTF-16 units from the start of the whole text, 21 to a record. 佐藤 花子 is units 0
    // to 5, the reading 5 to 12 and the postal code 12 to 20; a column whose end repeats the one
    // before is empty.
    for (std::size_t i = 0; i < 21; ++i)
        ends[i] = i == 0 ? 5 : i == 1 ? 12 : 20;
    // The second record goes on where the first ended: its name is units 20 to 25, and the
    // remaining columns are empty.
    for (std::size_t i = 21; i < 42; ++i)
        ends[i] = 25;
    EXPECT_TRUE(table.AppendLent(text.data(), ends.data(), 2));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0][0], u"元からの人");
    EXPECT_EQ(table[0][1], u"もとからのひと");
    EXPECT_EQ(table[0][2], u"");
    EXPECT_EQ(table[1][0], u"佐藤 花子");
    EXPECT_EQ(table[1][1], u"さとう はなこ");
    EXPECT_EQ(table[1][2], u"183-0002");
    EXPECT_EQ(table[1][20], u"");
    EXPECT_EQ(table[2][0], u"髙橋 一郎");
    EXPECT_EQ(table[2][21], u"") << "past the columns";
    EXPECT_EQ(table[3][0], u"") << "past the records";

    ends[30] = 3;  // falls back
    // The end before the changed one is 25, so 3 would give that column a negative length. The
    // whole table is refused, the sound first record included, and the size below stays 3.
    EXPECT_FALSE(table.AppendLent(text.data(), ends.data(), 2));
    EXPECT_FALSE(table.AppendLent(nullptr, ends.data(), 1));
    EXPECT_TRUE(table.AppendLent(nullptr, nullptr, 0)) << "nothing to take";
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[2][0], u"髙橋 一郎");
}

}  // namespace
