// The address book's bulk postal-code entry over the postal dictionary (the
// test extract): codes found from addresses as people write them, several
// candidates offered to the chooser, a company's own code, and nothing
// written where the dictionary knows nothing or is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PostalTestSupport.h"
#include "addressbook/Adl.h"
#include "addressbook/api/AdlPostalAdapter.h"
#include "addressbook/api/AdlViewHooks.h"
#include "postal/core/ZipLibrary.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

namespace {

using postaltest::U8;
using qn::adl::PostalCandidate;

std::vector<std::string> Codes(const std::vector<PostalCandidate>& found)
{
    std::vector<std::string> codes;
    for (const PostalCandidate& c : found) codes.push_back(U8(c.code));
    return codes;
}

TEST(PostalAdapter, AddressesGiveTheirCodesWithTheAddressTheyStandFor)
{
    const qn::adl::PostalServices services =
        qn::adl::api::PostalDictionaryServices([] { return &postaltest::ExtractLookup(); });
    const struct {
        const char16_t* address;
        std::vector<std::string> codes;
    } cases[] = {
        {u"千代田区丸の内１丁目9-1", {"100-0005"}},
        {u"東京都千代田区霞が関霞が関ビル１２階", {"100-6012"}},
        {u"千葉県鎌ヶ谷市東鎌ヶ谷2-1", {"273-0104"}},
        {u"府中市浅間町1-1", {"183-0001"}},
        {u"どこでもない", {}},
        {u"", {}},
    };
    for (const auto& c : cases) {
        const std::vector<PostalCandidate> found = services.byAddress(c.address);
        EXPECT_EQ(Codes(found), c.codes) << U8(c.address);
        if (!found.empty()) {
            EXPECT_FALSE(found[0].address.empty()) << U8(c.address);
        }
    }
    // A town of two codes offers both, each with an address to choose by, when
    // no 丁目 decides it (1丁目 is 060-0042 by Japan Post's ranges).
    EXPECT_EQ(Codes(services.byAddress(u"北海道札幌市中央区大通西1丁目")), std::vector<std::string>{"060-0042"});
    const std::vector<PostalCandidate> two = services.byAddress(u"北海道札幌市中央区大通西");
    ASSERT_GE(two.size(), 2u);
    for (const PostalCandidate& c : two) {
        EXPECT_EQ(U8(c.code).rfind("06", 0), 0u) << U8(c.code);
        EXPECT_NE(U8(c.address).find("札幌市中央区"), std::string::npos) << U8(c.address);
    }
    EXPECT_EQ(Codes(services.byCompany(u"ＪＴＢ法人東京 霞が関営業部")), std::vector<std::string>{"100-6051"});
    EXPECT_TRUE(services.byCompany(u"内閣府").empty());

    // A closed dictionary finds nothing rather than failing.
    const qn::adl::PostalServices closed = qn::adl::api::PostalDictionaryServices([] { return nullptr; });
    EXPECT_TRUE(closed.byAddress(u"千代田区丸の内１丁目9-1").empty());
    EXPECT_TRUE(closed.byCompany(u"ＪＴＢ法人東京 霞が関営業部").empty());
}

class PostalFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        postal_ = ADL_GetAddrTab2Item(11, 105);
        line1_ = ADL_GetAddrTab2Item(11, 106);
        ASSERT_GT(postal_, 0);
        ASSERT_GT(line1_, 0);
    }
    void TearDown() override
    {
        qn::adl::api::SetPostalServices(qn::adl::api::DefaultPostalServices());
        ADL_AppTerm();
    }
    int Add(const char16_t* name, const char16_t* line1, const char16_t* postal = u"")
    {
        CSprData values;
        auto& list = values.MakeAssoc();
        list.Insert(qn::spr::Key::Int(14)).SetText(name);
        list.Insert(qn::spr::Key::Int(line1_)).SetText(line1);
        if (*postal) list.Insert(qn::spr::Key::Int(postal_)).SetText(postal);
        return ADL_ChgRecord(0, 2, values, 0);
    }
    std::string PostalOf(int rid)
    {
        CSprData value;
        if (!ADL_GetRecordItem(rid, 2, postal_, value)) return "?";
        return U8(value.Deref().ToText().View());
    }
    int postal_ = 0, line1_ = 0;
};

TEST_F(PostalFillTest, TheBookTakesTheCodesTheChooserAndTheDictionaryGive)
{
    const int yoshida = Add(u"𠮷田　太郎", u"千代田区丸の内１丁目9-1");
    const int takahashi = Add(u"髙橋　一郎", u"北海道札幌市中央区大通西");
    const int kept = Add(u"ｶﾞｲﾄﾞ　次郎", u"東京都千代田区千代田1-1", u"999-9999");
    const int unknown = Add(u"三重　花子", u"どこでもない");
    ASSERT_GT(yoshida, 0);
    ASSERT_GT(unknown, 0);
    std::vector<std::string> offered;
    std::vector<int> answers;
    qn::adl::PostalServices services =
        qn::adl::api::PostalDictionaryServices([] { return &postaltest::ExtractLookup(); });
    services.choose = [&](const qn::adl::AddressData& record, const std::vector<PostalCandidate>& found) {
        offered.push_back(U8(record.line1));
        const int answer = answers.front();
        answers.erase(answers.begin());
        return found.size() > 1 ? answer : -1;
    };
    qn::adl::api::SetPostalServices(services);

    // 髙橋's town has two codes: the second is chosen.
    answers = {1};
    ASSERT_EQ(ADL_SetAddrToPost(line1_, postal_, 0, 1, 2, 2, 0, 0), 0) << std::hex << ADL_GetLastError();
    EXPECT_EQ(PostalOf(yoshida), "100-0005");
    const std::vector<PostalCandidate> two = services.byAddress(u"北海道札幌市中央区大通西");
    ASSERT_GE(two.size(), 2u);
    EXPECT_EQ(PostalOf(takahashi), U8(two[1].code));
    EXPECT_EQ(PostalOf(kept), "999-9999") << "kept without overwriting";
    EXPECT_EQ(PostalOf(unknown), "");
    EXPECT_EQ(offered, std::vector<std::string>{"北海道札幌市中央区大通西"});

    // Overwriting; stopping at the choice leaves the records after it alone.
    answers = {-2};
    EXPECT_EQ(ADL_SetAddrToPost(line1_, postal_, 1, 1, 2, 2, 0, 0), -2);
    EXPECT_EQ(PostalOf(takahashi), U8(two[1].code));
    EXPECT_EQ(PostalOf(kept), "999-9999");
}

// Unless told otherwise the engine looks codes up in the process's postal
// dictionary while the program holds it open, and finds nothing once closed.
TEST_F(PostalFillTest, TheProcesssOpenDictionaryServesByDefault)
{
    const int yoshida = Add(u"𠮷田　太郎", u"三重県四日市市は辞書にない町1-5");
    const int tokyo = Add(u"髙橋　一郎", u"千代田区丸の内１丁目9-1");
    ASSERT_GT(yoshida, 0);
    ASSERT_EQ(ADL_SetAddrToPost(line1_, postal_, 0, 0, 2, 2, 0, 0), 0);
    EXPECT_EQ(PostalOf(tokyo), "") << "nothing while the dictionary is closed";

    qn::postal::CZipLibrary& library = qn::postal::CZipLibrary::Instance();
    ASSERT_EQ(library.Open(postaltest::ExtractFolder()), 0);
    const int filled = ADL_SetAddrToPost(line1_, postal_, 0, 0, 2, 2, 0, 0);
    library.Close();
    ASSERT_EQ(filled, 0);
    EXPECT_EQ(PostalOf(tokyo), "100-0005");
    EXPECT_EQ(PostalOf(yoshida), "") << "an address the dictionary does not know stays without a code";
}

}  // namespace
