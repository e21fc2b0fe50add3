/*
 * Checks the postal lookups in both directions and the rules that carry their answers into the
 * user's fields. CPostalEntry turns a code into an address or a list of candidates, and typed
 * lines into a code; FillPostalButtonFields puts such answers into the form, and FillChosenPlace
 * finishes the job when the user had to pick from several places. The tests that need data build
 * their own entry on the folder named by the environment, and expect exact strings, so they depend
 * on the dictionary's contents. The last test checks that no lookup leaves the shared ZIP library
 * open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "address/assist/core/AddressMerge.h"
#include "address/assist/core/PostalButtonFill.h"
#include "address/assist/core/PostalEntry.h"
#include "misc/core/Cp932.h"
#include "postal/core/ZipLibrary.h"
#include "TestText.h"

// The card's postal lookups on the full dictionary built from Japan Post's
// data, each against what a user typing the address expects to see.

namespace {

using namespace qn::assist;
std::filesystem::path DictionaryFolder() {
    return std::filesystem::path(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")).parent_path();
}

// Flattens a candidate list into one string, so a single comparison covers the number of places,
// their order, codes, addresses and remarks. Each place ends in a bar, as in "890-0000 鹿児島県鹿児島市|",
// and an empty list gives an empty string.
std::string Listed(const std::vector<PlaceCandidate>& places) {
    std::string out;
    for (const PlaceCandidate& p : places)
        out += pctest::Utf8(p.postalCode) + " " + pctest::Utf8(p.address) + pctest::Utf8(p.remark) + "|";
    return out;
}

TEST(PostalEntryTest, APostalCodeFillsItsAddress) {
    // The empty braces take the default options, under which the answers begin with the
    // prefecture.
    CPostalEntry entry(DictionaryFolder(), {});
    struct Case {
        const char* label;
        std::u16string code;
        LookupStatus status;
        const char* address;
    } cases[] = {
        {"Mie keeps its kanji numeral", u"5140006", LookupStatus::Found, "三重県津市広明町"},
        {"with a hyphen", u"510-0822", LookupStatus::Found, "三重県四日市市芝田"},
        {"full-width digits", u"６０４－８００５", LookupStatus::Found, "京都府京都市中京区恵比須町"},
        {"a leading zero and 一条", u"0600001", LookupStatus::Found, "北海道札幌市中央区北一条西"},
        {"voiced kana in a town", u"6008216", LookupStatus::Found, "京都府京都市下京区東塩小路町"},
        {"a whole municipality", u"3940000", LookupStatus::Found, "長野県岡谷市"},
        {"a code nobody has", u"0000000", LookupStatus::NotFound, ""},
        {"too short", u"514", LookupStatus::NotFound, ""},
        {"not a code", u"三重県", LookupStatus::NotFound, ""},
        {"empty", u"", LookupStatus::NotFound, ""},
    };
    // Malformed input is not an error of its own: 514, 三重県 and an empty string all answer NotFound
    // with a blank address, just as the well-formed 0000000 does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AddressOfCodeAnswer answer = entry.AddressOfCode(c.code);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(pctest::Utf8(answer.address), c.address);
        // Candidates are filled only when there is something to choose, so a code with one place
        // must leave the list empty. The list is printed on failure to show what came back.
        EXPECT_TRUE(answer.candidates.empty()) << Listed(answer.candidates);
    }
    // With both options off the same code 5140006 gives 津市広明町 instead of 三重県津市広明町.
    CPostalEntry withoutPrefecture(DictionaryFolder(), {false, false});
    EXPECT_EQ(pctest::Utf8(withoutPrefecture.AddressOfCode(u"5140006").address), "津市広明町");
}

TEST(PostalEntryTest, ACodeOfSeveralPlacesListsThem) {
    CPostalEntry entry(DictionaryFolder(), {});
    // Four towns of Yokkaichi share one code: the shared part, and the four to choose from.
    AddressOfCodeAnswer towns = entry.AddressOfCode(u"510-0863");
    // Found is the status even though four towns match, because the shared part is a usable
    // address. A caller has to look at the candidates to notice that a choice remains; the status
    // alone does not tell.
    EXPECT_EQ(towns.status, LookupStatus::Found);
    EXPECT_EQ(pctest::Utf8(towns.address), "三重県四日市市");
    // The order is part of the expectation, so a change in how the candidates are sorted fails
    // here.
    EXPECT_EQ(Listed(towns.candidates),
              "510-0863 三重県四日市市磯津|510-0863 三重県四日市市大里町|510-0863 三重県四日市市塩浜|"
              "510-0863 三重県四日市市塩浜栄町|");
    // Two municipalities of one code.
    AddressOfCodeAnswer cities = entry.AddressOfCode(u"890-0000");
    // The two places share only the prefecture and the start of a name, yet both are listed in
    // full, so a candidate can be used without the common address.
    EXPECT_EQ(Listed(cities.candidates), "890-0000 鹿児島県鹿児島郡三島村|890-0000 鹿児島県鹿児島市|");
}

TEST(PostalEntryTest, AnAddressFindsItsCodeAndKeepsTheUsersLines) {
    CPostalEntry entry(DictionaryFolder(), {});
    struct Case {
        const char* label;
        std::u16string address1, address2;
        LookupStatus status;
        const char *code, *line1, *line2;
    } cases[] = {
        {"prefecture and city only", u"三重県津市広明町", u"", LookupStatus::Found, "514-0006", "三重県津市広明町", ""},
        {"the second line not in the answer", u"三重県四日市市", u"芝田1丁目2-3", LookupStatus::Found, "510-0822",
         "三重県四日市市芝田", "芝田1丁目2-3"},
        {"the town on the second line", u"三重県四日市市", u"芝田", LookupStatus::Found, "510-0822", "三重県四日市市",
         "芝田"},
        {"only the second line", u"", u"三重県津市広明町", LookupStatus::Found, "514-0006", "", "三重県津市広明町"},
        {"no prefecture typed", u"津市栄町", u"", LookupStatus::Found, "514-0004", "三重県津市栄町", ""},
        {"Kyoto street names", u"京都市中京区河原町通三条上る恵比須町", u"", LookupStatus::Found, "604-8005",
         "京都府京都市中京区恵比須町", ""},
        {"丁目 in kanji", u"東京都千代田区千代田一丁目1番1号", u"", LookupStatus::Found, "100-0001",
         "東京都千代田区千代田", ""},
        {"丁目 in full-width digits", u"東京都千代田区千代田１丁目１－１", u"", LookupStatus::Found, "100-0001",
         "東京都千代田区千代田", ""},
        {"大字 that the postal data leaves out", u"茨城県東茨城郡茨城町大字長岡3548", u"", LookupStatus::Found,
         "311-3116", "茨城県東茨城郡茨城町長岡", ""},
        {"a place nobody has", u"三重県架空市", u"", LookupStatus::NotFound, "", "", ""},
        {"nothing typed", u"", u"", LookupStatus::NotFound, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CodeOfAddressAnswer answer = entry.CodeOfAddress(c.address1, c.address2);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(pctest::Utf8(answer.postalCode), c.code);
        EXPECT_EQ(pctest::Utf8(answer.address1), c.line1);
        EXPECT_EQ(pctest::Utf8(answer.address2), c.line2);
    }
    // A town of two codes without its 丁目 decides nothing: both are offered,
    // each with Japan Post's range to choose by; the 丁目 decides it.
    CodeOfAddressAnswer two = entry.CodeOfAddress(u"北海道札幌市中央区大通西", u"");
    // Unlike the lookup by code, this direction reports the ambiguity in the status and leaves the
    // code blank, so a caller cannot write the wrong one of the two.
    EXPECT_EQ(two.status, LookupStatus::SeveralPlaces);
    EXPECT_TRUE(two.postalCode.empty());
    EXPECT_EQ(Listed(two.candidates),
              "060-0042 北海道札幌市中央区大通西（１〜１９丁目）|064-0820 北海道札幌市中央区大通西（２０〜２８丁目）|");
    CodeOfAddressAnswer twentieth = entry.CodeOfAddress(u"北海道札幌市中央区大通西", u"20丁目1-3");
    EXPECT_EQ(twentieth.status, LookupStatus::Found);
    EXPECT_EQ(pctest::Utf8(twentieth.postalCode), "064-0820");
}

TEST(PostalEntryTest, TheUsersHouseNumberAndBuildingSurviveTheDictionarysAddress) {
    CPostalEntry entry(DictionaryFolder(), {});
    // Merge yields a text only when the user's address goes beyond the dictionary's. 津市広明町13 with
    // 三重県津市広明町 gains the prefecture and keeps the 13, while 三重県津市 holds nothing further to keep
    // and gives no value. No value tells the caller to use the dictionary's address by itself.
    struct Case {
        const char* label;
        std::u16string user, dictionary;
        const char* merged;  // null: the dictionary's address alone
    } cases[] = {
        {"the user's address holds the dictionary's", u"三重県津市広明町13番地 県庁舎3階", u"三重県津市広明町",
         "三重県津市広明町13番地 県庁舎3階"},
        {"no prefecture typed", u"津市広明町13", u"三重県津市広明町", "三重県津市広明町13"},
        {"another city", u"四日市市芝田1-2-3", u"三重県津市広明町", nullptr},
        {"nothing beyond the place", u"三重県津市", u"三重県津市広明町", nullptr},
        {"empty", u"", u"三重県津市広明町", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto merged = entry.Merge(c.user, c.dictionary);
        // Checks first whether there is a merge at all; a null expectation stands for none.
        EXPECT_EQ(merged.has_value(), c.merged != nullptr);
        // The check above does not stop the test, so both sides are tested before use; otherwise a
        // mismatch would dereference an empty optional or read a null string.
        if (merged && c.merged) {
            EXPECT_EQ(pctest::Utf8(*merged), c.merged);
        }
    }
}

TEST(PostalEntryTest, ABusinessCodeNamesItsCompany) {
    CPostalEntry entry(DictionaryFolder(), {});
    auto company = entry.CompanyOfCode(u"311-3197");
    // Stops the test when no company is found, since the next lines read through the optional.
    ASSERT_TRUE(company);
    // These are the dictionary's own spellings, with a full-width space and full-width digits, and
    // they are passed on without being normalised.
    EXPECT_EQ(pctest::Utf8(company->name), "茨城県警察本部　交通部運転免許センター");
    EXPECT_EQ(pctest::Utf8(company->address1), "茨城県東茨城郡茨城町大字長岡");
    EXPECT_EQ(pctest::Utf8(company->address2), "字矢頭３７８３－３");
    // The company's own code when the address names it, the town's when it does not.
    EXPECT_EQ(pctest::Utf8(entry.CodeOfAddressSimple(u"茨城県東茨城郡茨城町大字長岡字矢頭3783-3 "
                                           u"茨城県警察本部交通部運転免許センター")
                     .value_or(u"")),
              "311-3197");
    // An absent code becomes an empty string, so a failed lookup shows as a plain mismatch instead
    // of an exception from the optional.
    EXPECT_EQ(pctest::Utf8(entry.CodeOfAddressSimple(u"茨城県東茨城郡茨城町長岡100").value_or(u"")), "311-3116");
    // 311-3116 is the code of the town and not of a business, so it finds an address but no
    // company.
    EXPECT_FALSE(entry.CompanyOfCode(u"311-3116").has_value());
}

// The address page's postal-code button: whichever side is missing is
// filled in, and what the user typed stays.
TEST(PostalEntryTest, ThePostalButtonFillsTheMissingSideAndKeepsWhatWasTyped) {
    CPostalEntry entry(DictionaryFolder(), {});
    // The button goes further than the fills while typing: when an address is there, its code
    // replaces a typed one, as 000-0000 becomes 510-0822. The typed lines stay letter for letter,
    // although the lookup itself would return other spellings. A result of SeveralPlaces or
    // NothingFound must leave all fields as they were.
    struct Case {
        const char* label;
        std::u16string code, line1, line2, company;
        bool companyTab;
        PostalButtonResult result;
        const char *wantCode, *wantLine1, *wantLine2, *wantCompany;
    } cases[] = {
        {"a code fills the address", u"514-0006", u"", u"", u"", false, PostalButtonResult::Filled, "514-0006",
         "三重県津市広明町", "", ""},
        {"an address gives its code, house number and building kept", u"", u"三重県津市広明町13番地 県庁舎3階",
         u"", u"", false, PostalButtonResult::Filled, "514-0006", "三重県津市広明町13番地 県庁舎3階", "", ""},
        {"a wrong code is put right from the address", u"000-0000", u"三重県四日市市", u"芝田1丁目2-3", u"", false,
         PostalButtonResult::Filled, "510-0822", "三重県四日市市", "芝田1丁目2-3", ""},
        {"a business code on a company tab names the company", u"311-3197", u"", u"", u"", true,
         PostalButtonResult::Filled, "311-3197", "茨城県東茨城郡茨城町大字長岡", "字矢頭３７８３－３",
         "茨城県警察本部　交通部運転免許センター"},
        {"a company the user typed stays", u"311-3197", u"", u"", u"免許センター", true,
         PostalButtonResult::Filled, "311-3197", "茨城県東茨城郡茨城町大字長岡", "字矢頭３７８３－３",
         "免許センター"},
        {"a business code on a home tab gives the town", u"311-3116", u"", u"", u"", false,
         PostalButtonResult::Filled, "311-3116", "茨城県東茨城郡茨城町長岡", "", ""},
        {"two places of one name: the user chooses, nothing written", u"", u"北海道札幌市中央区大通西", u"", u"",
         false, PostalButtonResult::SeveralPlaces, "", "北海道札幌市中央区大通西", "", ""},
        {"a code three places share: the user chooses, nothing written", u"510-0000", u"", u"", u"", false,
         PostalButtonResult::SeveralPlaces, "510-0000", "", "", ""},
        {"an unknown code", u"999-9999", u"", u"", u"", false, PostalButtonResult::NothingFound, "999-9999", "",
         "", ""},
        {"nothing typed", u"", u"", u"", u"", false, PostalButtonResult::NothingFound, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A copy for each row, passed by pointer only on a company tab. It is compared in either
        // case, so a home tab also proves that no company appeared.
        std::u16string company = c.company;
        PostalButtonFields fields{c.code, c.line1, c.line2, c.companyTab ? &company : nullptr};
        EXPECT_EQ(FillPostalButtonFields(entry, fields), c.result);
        EXPECT_EQ(pctest::Utf8(fields.postalCode), c.wantCode);
        EXPECT_EQ(pctest::Utf8(fields.line1), c.wantLine1);
        EXPECT_EQ(pctest::Utf8(fields.line2), c.wantLine2);
        EXPECT_EQ(pctest::Utf8(company), c.wantCompany);
    }
    // The button has to name a missing dictionary as such, not as NothingFound, and must write
    // nothing although 514-0006 would otherwise be found.
    CPostalEntry missing(DictionaryFolder() / "missing", {});
    PostalButtonFields fields{u"514-0006", u"", u"", nullptr};
    EXPECT_EQ(FillPostalButtonFields(missing, fields), PostalButtonResult::NoDictionary);
    EXPECT_TRUE(fields.line1.empty());
}

// The place chosen from the list where several fit: the code always goes
// in, the address only where none was typed.
TEST(PostalEntryTest, AChosenPlaceFillsWhatWasMissing) {
    struct Case {
        const char* label;
        std::u16string code, line1, line2;
        ChosenPlace place;
        const char *wantCode, *wantLine1, *wantLine2;
    } cases[] = {
        {"a shared code: the place chosen is written", u"510-0000", u"", u"", {u"510-0000", u"三重県三重郡川越町"},
         "510-0000", "三重県三重郡川越町", ""},
        {"an address of two codes: only the code", u"", u"北海道札幌市中央区大通西", u"２０丁目１−３",
         {u"064-0820", u"北海道札幌市中央区大通西（２０〜２８丁目）"}, "064-0820", "北海道札幌市中央区大通西",
         "２０丁目１−３"},
        {"the remark is not written", u"", u"", u"", {u"064-0820", u"北海道札幌市中央区大通西（２０〜２８丁目）"},
         "064-0820", "北海道札幌市中央区大通西", ""},
        {"a wrong code the user typed is put right", u"000-0000", u"", u"𠮷田ビル", {u"064-0820", u"北海道札幌市中央区大通西"},
         "064-0820", "", "𠮷田ビル"},
        {"nothing chosen writes nothing", u"510-0000", u"", u"", {u"", u"三重県"}, "510-0000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PostalButtonFields fields{c.code, c.line1, c.line2, nullptr};
        FillChosenPlace(fields, c.place);
        EXPECT_EQ(pctest::Utf8(fields.postalCode), c.wantCode);
        EXPECT_EQ(pctest::Utf8(fields.line1), c.wantLine1);
        EXPECT_EQ(pctest::Utf8(fields.line2), c.wantLine2);
    }
}

TEST(PostalEntryTest, TheRemarkInParenthesesIsNotWritten) {
    // The cut is made at the full-width opening parenthesis, and everything from there on is
    // dropped.
    EXPECT_EQ(pctest::Utf8(CutAtParenthesis(u"東京都千代田区丸の内ＪＰタワー（地階・階層不明）").value()),
              "東京都千代田区丸の内ＪＰタワー");
    // No value means there was nothing to cut, so the caller has to go on with the text it already
    // has.
    EXPECT_FALSE(CutAtParenthesis(u"三重県津市広明町").has_value());
    // A text that starts with the parenthesis would be cut down to nothing, so this gives no value
    // rather than an empty string.
    EXPECT_FALSE(CutAtParenthesis(u"（次のビルを除く）").has_value());
}

TEST(PostalEntryTest, EveryLookupClosesTheDictionaryAndAMissingOneAnswersSo) {
    CPostalEntry entry(DictionaryFolder(), {});
    // The answers are ignored on purpose; the two calls are made only to open the dictionary, once
    // in each direction.
    entry.AddressOfCode(u"5140006");
    entry.CodeOfAddress(u"三重県津市広明町", u"");
    // The entry is still alive here, so the count can be zero only if each lookup closes what it
    // opened, without waiting for the destructor. The library is one instance for the process, so
    // anything an earlier test left open would also show.
    EXPECT_EQ(qn::postal::CZipLibrary::Instance().OpenCount(), 0);

    CPostalEntry missing(std::filesystem::temp_directory_path() / "no-postal-dictionary-here", {});
    EXPECT_EQ(missing.AddressOfCode(u"5140006").status, LookupStatus::NoDictionary);
    EXPECT_EQ(missing.CodeOfAddress(u"三重県津市広明町", u"").status, LookupStatus::NoDictionary);
    // The simple form has no status to return, so a missing dictionary looks the same as an
    // unknown address.
    EXPECT_FALSE(missing.CodeOfAddressSimple(u"三重県津市広明町").has_value());
    // A failed attempt to open must not leave the count raised either.
    EXPECT_EQ(qn::postal::CZipLibrary::Instance().OpenCount(), 0);
}

}  // namespace
