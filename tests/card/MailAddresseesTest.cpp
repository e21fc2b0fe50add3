// The addressees 宛先を指定してメール送信 lists: a row per mail address of
// the displayed records, in record and tab order, with the tab it belongs to
// and the record's selection as its tick; and the addressee text the ticked
// rows give the mail program, refused when a name or an address would break
// the message's header.
#include <gtest/gtest.h>

#include "uilib/text/WideString.h"

#include <string>
#include <vector>

#include "addressbook/Adl.h"
#include "app/commands/MailAddressees.h"
#include "runtime/core/SprArray.h"

namespace {

// One record to write into the book. The item number decides which tab and mail slot an address
// appears under, for example 42 for 自宅(ﾒｰﾙ1) and 59 for 勤務先(ﾒｰﾙ2).
struct Person {
    const char16_t* name;
    std::vector<std::pair<int, const char16_t*>> mails;  // item, address
    bool selected;
};

// Sets the address book up anew around each test; the empty-book test relies on finding no records
// left by another. GoogleTest calls TearDown even when an assertion in SetUp fails.
class MailAddresseesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
    }
    void TearDown() override { ADL_AppTerm(); }

    // A failed ASSERT here leaves only this function, not the calling test, which then goes on
    // with the records written so far.
    void Add(const std::vector<Person>& people) {
        for (const Person& person : people) {
            CSprData values;
            auto& list = values.MakeAssoc();
            // Item 14 holds the name; the addresses go into the same list under their own item
            // numbers.
            list.Insert(qn::spr::Key::Int(14)).SetText(person.name);
            for (const auto& [item, address] : person.mails)
                list.Insert(qn::spr::Key::Int(item)).SetText(address);
            // The positive result is the record's id, which the selection below needs.
            const int rid = ADL_ChgRecord(0, 2, values, 0);
            ASSERT_GT(rid, 0);
            if (person.selected) {
                ASSERT_EQ(ADL_SelRecord(rid, 0), 0);
            }
        }
    }
};

// Flattens the rows into one text, a line per row, so a single comparison covers their number,
// order and fields. Only selected rows end in the tick mark.
std::wstring Rows(const std::vector<MailAddressee>& rows) {
    std::wstring text;
    for (const MailAddressee& row : rows)
        text += row.name + L"|" + row.label + L"|" + row.address + (row.selected ? L"|✓" : L"") + L"\n";
    return text;
}

// A selected record without an address, 渡辺, gives no row. Labels follow the item and not a count:
// 髙橋 has only item 59, and his single row still says ﾒｰﾙ2.
TEST_F(MailAddresseesTest, EveryMailAddressOfEveryRecordIsARowWithItsTabAndTick) {
    // This added tab is where the label 実家 of item 131 comes from.
    ASSERT_EQ(ADL_AddAddrTab(13, L"実家", 0), 0);
    Add({
        {u"斎藤　恵子", {{42, u"keiko@example.jp"}, {43, u"keiko.saito@mobile.example.ne.jp"},
                        {58, u"k-saito@kaisha.example.co.jp"}, {59, u"saito@kaisha.example.co.jp"}}, true},
        {u"渡辺　誠", {}, true},
        {u"髙橋　一郎", {{59, u"ichiro.takahashi@example.co.jp"}}, false},
        {u"比嘉　翔", {{131, u"sho@okinawa.example.jp"}}, false},
    });
    EXPECT_EQ(Rows(CollectMailAddressees()),
              L"斎藤　恵子|自宅(ﾒｰﾙ1)|keiko@example.jp|✓\n"
              L"斎藤　恵子|自宅(ﾒｰﾙ2)|keiko.saito@mobile.example.ne.jp|✓\n"
              L"斎藤　恵子|勤務先(ﾒｰﾙ1)|k-saito@kaisha.example.co.jp|✓\n"
              L"斎藤　恵子|勤務先(ﾒｰﾙ2)|saito@kaisha.example.co.jp|✓\n"
              L"髙橋　一郎|勤務先(ﾒｰﾙ2)|ichiro.takahashi@example.co.jp\n"
              L"比嘉　翔|実家(ﾒｰﾙ1)|sho@okinawa.example.jp\n");
}

TEST_F(MailAddresseesTest, ABookWithoutAnyMailAddressListsNothing) {
    Add({{u"渡辺　誠", {}, true}, {u"佐藤　花子", {}, false}});
    EXPECT_TRUE(CollectMailAddressees().empty());
}

TEST_F(MailAddresseesTest, AnEmptyBookListsNothing) { EXPECT_TRUE(CollectMailAddressees().empty()); }

// Pairs are joined by a bare comma, and a missing name leaves just the bracketed address. The
// rows' own ticks are not consulted: ichiro is unselected yet appears, so choosing the rows is up
// to the caller. No rows at all still count as success.
TEST(MailAddresseeText, TickedRowsBecomeNameAndAddressPairs) {
    const MailAddressee keiko{L"斎藤　恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp", true};
    const MailAddressee ichiro{L"髙橋　一郎", L"勤務先(ﾒｰﾙ2)", L"ichiro.takahashi@example.co.jp", false};
    const MailAddressee unnamed{L"", L"自宅(ﾒｰﾙ1)", L"info@example.jp", false};
    const struct {
        std::vector<const MailAddressee*> rows;
        const wchar_t* text;
    } cases[] = {
        {{}, L""},
        {{&keiko}, L"斎藤　恵子<keiko@example.jp>"},
        {{&keiko, &ichiro}, L"斎藤　恵子<keiko@example.jp>,髙橋　一郎<ichiro.takahashi@example.co.jp>"},
        {{&unnamed}, L"<info@example.jp>"},
    };
    for (const auto& c : cases) {
        // The old text has to be replaced, not appended to, even when there are no rows.
        std::wstring text = L"前の宛先";
        EXPECT_TRUE(BuildAddresseeText(c.rows, text));
        EXPECT_EQ(text, c.text);
    }
}

// A line break would end the To line and turn the rest, such as "Bcc: ...", into a header line of
// its own. A lone CR or LF is enough for a refusal, in the name as well as in the address.
TEST(MailAddresseeText, AQuoteOrALineBreakInANameOrAnAddressIsRefused) {
    const MailAddressee good{L"斎藤　恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp", true};
    const MailAddressee cases[] = {
        {L"斎藤\"恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp", true},
        {L"斎藤　恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp\"", true},
        {L"斎藤　恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp\r\nBcc: all@example.jp", true},
        {L"斎藤　恵子\nCc: x@example.jp", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp", true},
        {L"斎藤　恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp\r", true},
    };
    for (const MailAddressee& bad : cases) {
        std::wstring text = L"前の宛先";
        AddresseeRefusal refused;
        // The good row comes first, so the refusal has to point at the second row, and the part
        // already accepted must not reach the text.
        EXPECT_FALSE(BuildAddresseeText({&good, &bad}, text, &refused));
        EXPECT_EQ(refused.row, &bad);
        EXPECT_EQ(refused.outside, 0u) << "no character outside the template";
        EXPECT_EQ(text, L"前の宛先") << "nothing is handed on";
    }
}

// The template goes to the mail program in code page 932: a name or address
// with a character it lacks is refused, naming the character, rather than
// reach the message as another one; the code page's own rarer characters pass.
TEST(MailAddresseeText, ACharacterTheTemplateCannotHoldIsRefusedAndNamed) {
    const struct {
        const wchar_t* name;
        const wchar_t* address;
        // The full code point, or 0 for a row that passes. 𠮷 is the surrogate pair D842 DFB7 in a
        // Windows wchar_t string, so the halves have to be joined to report 0x20BB7. The wave dash
        // U+301C is refused while the similar fullwidth tilde passes, because code page 932 maps
        // its character to the tilde.
        char32_t outside;
    } cases[] = {
        {L"𠮷田　花子", L"hanako@example.jp", 0x20BB7},
        {L"𩸽野　一", L"ichi@example.jp", 0x29E3D},
        {L"剝山　誠", L"makoto@example.jp", 0x525D},
        {L"Müller Hans", L"hans@example.de", 0xFC},
        {L"斎藤　恵子", L"keiko@exämple.jp", 0xE4},
        {L"山田　〜太郎", L"taro@example.jp", 0x301C},
        {L"髙橋　一郎", L"ichiro@example.co.jp", 0},
        {L"德永　①郎", L"tokunaga@example.jp", 0},
        {L"ｻｲﾄｳ ｹｲｺ", L"keiko@example.jp", 0},
        {L"山田　～太郎", L"taro@example.jp", 0},
    };
    const MailAddressee good{L"斎藤　恵子", L"自宅(ﾒｰﾙ1)", L"keiko@example.jp", true};
    for (const auto& c : cases) {
        const MailAddressee row{c.name, L"自宅(ﾒｰﾙ1)", c.address, true};
        std::wstring text = L"前の宛先";
        AddresseeRefusal refused;
        EXPECT_EQ(BuildAddresseeText({&good, &row}, text, &refused), c.outside == 0) << WideToCp932(c.name);
        EXPECT_EQ(refused.outside, c.outside) << WideToCp932(c.name);
        // A refusal gives the address of the caller's own row; after a success the pointer is
        // null.
        EXPECT_EQ(refused.row, c.outside ? &row : nullptr);
        if (c.outside)
            EXPECT_EQ(text, L"前の宛先");
        else
            EXPECT_EQ(text, L"斎藤　恵子<keiko@example.jp>," + std::wstring(c.name) + L"<" + c.address + L">");
    }
}

}  // namespace
