// The fills while typing: after the card or the list wrote a postal code,
// the address comes from it when none was typed; after an address line was
// written, the code comes from the lines when none was typed. What the user
// typed is never changed, and where several places fit nothing is decided.
// Over the full dictionary built from Japan Post's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "TestText.h"
#include "address/assist/core/PostalButtonFill.h"
#include "address/assist/core/PostalEntry.h"

namespace postalautofilltest {

using namespace qn::assist;

// The environment variable points at a file inside the dictionary folder, while CPostalEntry takes
// the folder, so the last path component is dropped: /d/full/x becomes /d/full.
std::filesystem::path AutoFillDictionaryFolder()
{
    return std::filesystem::path(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")).parent_path();
}

// One row holds the fields before the fill, the expected result and the fields after it. An empty
// want string is a real expectation that the field is blank, not a "don't care", so a row also
// proves what the fill left alone.
struct Fill {
    const char* label;
    std::u16string code, line1, line2, company;
    // False hands the fill a null company pointer, the way the fields stand for an address without
    // a company box; true hands it a string, which may be empty.
    bool companyTab;
    PostalAutoFill result;
    const char *wantCode, *wantLine1, *wantLine2, *wantCompany;
};

// Takes the fill as a function pointer so that both directions, code to address and address to
// code, go through the same comparisons. The row itself stays const because the fill writes only
// into copies made here.
void Check(const Fill& c, PostalAutoFill (*fill)(const CPostalEntry&, PostalButtonFields&))
{
    SCOPED_TRACE(c.label);
    // Built on the first call and shared by all later rows of both tables, so the rows also show
    // that one entry can answer many lookups in turn.
    static const CPostalEntry entry(AutoFillDictionaryFolder(), {});
    // Kept outside the fields so it can be compared afterwards even when the fill got no pointer
    // to it; it must then still equal the row's input.
    std::u16string company = c.company;
    PostalButtonFields fields{c.code, c.line1, c.line2, c.companyTab ? &company : nullptr};
    EXPECT_EQ(fill(entry, fields), c.result);
    // Compared as UTF-8 because the expected texts are narrow literals. The typed form of the code
    // counts too: 1000001 must not gain a hyphen, nor may full-width digits become half-width.
    EXPECT_EQ(pctest::Utf8(fields.postalCode), c.wantCode);
    EXPECT_EQ(pctest::Utf8(fields.line1), c.wantLine1);
    EXPECT_EQ(pctest::Utf8(fields.line2), c.wantLine2);
    EXPECT_EQ(pctest::Utf8(company), c.wantCompany);
}

// Short names keep each table row readable; they add no meaning beyond the enum values.
constexpr auto kNothing = PostalAutoFill::Nothing, kAddress = PostalAutoFill::Address,
               kCompany = PostalAutoFill::CompanyAndAddress, kCode = PostalAutoFill::Code,
               kSeveral = PostalAutoFill::SeveralPlaces;

TEST(PostalAutoFillTest, ACompleteCodeFillsTheAddressOnlyWhereNoneWasTyped)
{
    const Fill cases[] = {
        {"a code with its hyphen", u"100-0001", u"", u"", u"", false, kAddress, "100-0001", "東京都千代田区千代田", "", ""},
        {"seven digits without one", u"1000001", u"", u"", u"", false, kAddress, "1000001", "東京都千代田区千代田", "", ""},
        {"full-width digits as an input method gives them", u"１００－０００１", u"", u"", u"", false, kAddress,
         "１００－０００１", "東京都千代田区千代田", "", ""},
        {"a Kyoto code names its town", u"600-8001", u"", u"", u"", false, kAddress, "600-8001",
         "京都府京都市下京区真町", "", ""},
        {"a Kyoto town of its own code", u"604-8005", u"", u"", u"", false, kAddress, "604-8005",
         "京都府京都市中京区恵比須町", "", ""},
        {"a code of some 丁目 of a town: the town without the remark", u"064-0820", u"", u"", u"", false, kAddress,
         "064-0820", "北海道札幌市中央区大通西", "", ""},
        {"a village's 大字 code", u"311-3116", u"", u"", u"", false, kAddress, "311-3116", "茨城県東茨城郡茨城町長岡",
         "", ""},
        {"three towns of Fushimi share the code: the user chooses", u"601-1387", u"", u"", u"", false, kSeveral,
         "601-1387", "", "", ""},
        {"sixty-six towns of Kiyosu share the code", u"452-0961", u"", u"", u"", false, kSeveral, "452-0961", "", "",
         ""},
        {"a code no place has any more", u"514-0099", u"", u"", u"", false, kNothing, "514-0099", "", "", ""},
        {"six digits are still being typed", u"100-000", u"", u"", u"", false, kNothing, "100-000", "", "", ""},
        {"an empty code", u"", u"", u"", u"", false, kNothing, "", "", "", ""},
        {"line 1 typed: nothing changes", u"100-0001", u"東京都千代田区千代田1-1", u"", u"", false, kNothing,
         "100-0001", "東京都千代田区千代田1-1", "", ""},
        {"only the building typed: nothing changes", u"100-0001", u"", u"皇居東御苑内", u"", false, kNothing,
         "100-0001", "", "皇居東御苑内", ""},
        {"a business code on a company tab names the company and its address", u"311-3197", u"", u"", u"", true,
         kCompany, "311-3197", "茨城県東茨城郡茨城町大字長岡", "字矢頭３７８３－３", "茨城県警察本部　交通部運転免許センター"},
        {"a company the user typed stays and only the town comes", u"311-3116", u"", u"", u"茨城県庁", true,
         kAddress, "311-3116", "茨城県東茨城郡茨城町長岡", "", "茨城県庁"},
        {"a home code on a company tab without company gives the town", u"514-0006", u"", u"", u"", true, kAddress,
         "514-0006", "三重県津市広明町", "", ""},
    };
    // The label goes into the trace, so a failing row can be found although all rows share the
    // same checks.
    for (const Fill& c : cases)
        Check(c, &FillAddressAfterCode);
}

TEST(PostalAutoFillTest, AnAddressGivesItsCodeOnlyWhereNoneWasTypedAndStaysAsTyped)
{
    // The lines must come back exactly as typed, even where the dictionary spells the place
    // differently, as with 大字長岡3480. For 大通西 the number decides: 20丁目 gives 064-0820, while the
    // bare town reports several places and leaves the code blank. A code already present, even
    // 000-0000, ends the fill with Nothing.
    const Fill cases[] = {
        {"a Tokyo address with its house number", u"", u"東京都千代田区千代田1-1", u"", u"", false, kCode, "100-0001",
         "東京都千代田区千代田1-1", "", ""},
        {"Kyoto: the street, 上る and the town", u"", u"京都府京都市中京区河原町通三条上る恵比須町427", u"", u"",
         false, kCode, "604-8005", "京都府京都市中京区河原町通三条上る恵比須町427", "", ""},
        {"Kyoto: 東入る in hiragana, no prefecture", u"", u"京都市下京区四条通烏丸東入る長刀鉾町20", u"", u"", false,
         kCode, "600-8008", "京都市下京区四条通烏丸東入る長刀鉾町20", "", ""},
        {"Kyoto: a town name three wards' streets share, without its street", u"", u"京都府京都市下京区材木町", u"",
         u"", false, kSeveral, "", "京都府京都市下京区材木町", "", ""},
        {"大字 and 字 written out", u"", u"茨城県東茨城郡茨城町大字長岡3480", u"", u"", false, kCode, "311-3116",
         "茨城県東茨城郡茨城町大字長岡3480", "", ""},
        {"the 丁目 decides between a town's codes", u"", u"北海道札幌市中央区大通西20丁目1-3", u"", u"", false, kCode,
         "064-0820", "北海道札幌市中央区大通西20丁目1-3", "", ""},
        {"without its 丁目 the town has several codes", u"", u"北海道札幌市中央区大通西", u"", u"", false, kSeveral, "",
         "北海道札幌市中央区大通西", "", ""},
        {"the address over both lines", u"", u"三重県津市", u"広明町13番地", u"", false, kCode, "514-0006",
         "三重県津市", "広明町13番地", ""},
        {"a building on line 2 does not disturb", u"", u"埼玉県さいたま市中央区新都心3-5-5", u"パークハウス202号",
         u"", false, kCode, "330-0081", "埼玉県さいたま市中央区新都心3-5-5", "パークハウス202号", ""},
        {"a place that does not exist", u"", u"東京都千代田区霞町1-1", u"", u"", false, kNothing, "",
         "東京都千代田区霞町1-1", "", ""},
        {"a code already typed, even a wrong one, stays", u"000-0000", u"三重県津市広明町13番地", u"", u"", false,
         kNothing, "000-0000", "三重県津市広明町13番地", "", ""},
        {"nothing typed", u"", u"", u"", u"", false, kNothing, "", "", "", ""},
    };
    for (const Fill& c : cases)
        Check(c, &FillCodeAfterAddress);
}

TEST(PostalAutoFillTest, WithoutTheDictionaryNothingIsWritten)
{
    // A subfolder that is not expected to exist. Constructing the entry on it must succeed, since
    // the lack of a dictionary shows only in the answers.
    const CPostalEntry missing(AutoFillDictionaryFolder() / "missing", {});
    PostalButtonFields byCode{u"100-0001", u"", u"", nullptr};
    // Nothing is also the answer for an unknown code, so a caller of these fills cannot tell a
    // missing dictionary from a missing place. The button fill has a separate result for that.
    EXPECT_EQ(FillAddressAfterCode(missing, byCode), PostalAutoFill::Nothing);
    EXPECT_TRUE(byCode.line1.empty());
    PostalButtonFields byAddress{u"", u"東京都千代田区千代田1-1", u"", nullptr};
    // The same input gives 100-0001 when the dictionary is there, so the blank code below comes
    // from the missing folder and not from the address.
    EXPECT_EQ(FillCodeAfterAddress(missing, byAddress), PostalAutoFill::Nothing);
    EXPECT_TRUE(byAddress.postalCode.empty());
}

}  // namespace postalautofilltest
