// The dictionary the build made from the whole data set.
#include <gtest/gtest.h>

#include "PostalTestSupport.h"
#include "postal/core/ZipLookup.h"

using namespace qn::postal;
using postaltest::U8;

namespace {

#ifdef PC_POSTAL_FULL_DICTIONARY

class FullDictionary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dictionary_ = new CZipDictionary;
        status_ = dictionary_->OpenFile(PC_POSTAL_FULL_DICTIONARY);
    }
    static void TearDownTestSuite()
    {
        delete dictionary_;
        dictionary_ = nullptr;
    }
    static std::string Stat(const std::string& key)
    {
        const std::string file = std::filesystem::path(PC_POSTAL_FULL_DICTIONARY).parent_path().string() +
                                 "/zipdic-stats.txt";
        return postaltest::Stat(file, key);
    }
    static inline CZipDictionary* dictionary_ = nullptr;
    static inline OpenStatus status_ = OpenStatus::Missing;
};

TEST_F(FullDictionary, OpensWithTheSizeAndRowCountsOfTheData)
{
    ASSERT_EQ(status_, OpenStatus::Ok);
    const DictionaryInfo& info = dictionary_->Info();
    EXPECT_EQ(info.packageVersion, "2.14.73");
    EXPECT_EQ(std::to_string(info.fileSize), Stat("file_size"));
    EXPECT_GT(info.fileSize, 5u * 1024 * 1024);
    EXPECT_LT(info.fileSize, 40u * 1024 * 1024);
    // Japan Post publishes about 124,000 residential and 22,000 business rows.
    EXPECT_GT(info.sourceRows, 140000u);
    EXPECT_EQ(std::to_string(info.sourceRows), Stat("source_rows"));
    EXPECT_GT(dictionary_->CodeCount(), 120000u);
    EXPECT_EQ(std::to_string(dictionary_->CodeCount()), Stat("residential_rows"));
    EXPECT_GT(dictionary_->CorpCount(), 20000u);
    EXPECT_EQ(std::to_string(dictionary_->CorpCount()), Stat("business_rows"));
    EXPECT_EQ(dictionary_->PrefectureCount(), 47u);
    const auto duplicates = std::stoul(Stat("duplicate_rows"));
    EXPECT_EQ(info.sourceRows, dictionary_->CodeCount() + dictionary_->CorpCount() + duplicates);
}

TEST_F(FullDictionary, EveryStoredKeyEqualsTheReadersNormalisation)
{
    ASSERT_EQ(status_, OpenStatus::Ok);
    std::size_t differences = 0;
    for (std::uint32_t i = 0; i < dictionary_->PlaceCount(); ++i) {
        const PlaceRecord p = dictionary_->Place(i);
        if (NormalizeKey(dictionary_->Text(p.name)) != dictionary_->Text(p.norm)) {
            ADD_FAILURE() << U8(dictionary_->Text(p.name));
            if (++differences > 10) {
                break;
            }
        }
    }
    for (std::uint32_t i = 0; i < dictionary_->CorpCount() && differences <= 10; ++i) {
        const CorpRecord c = dictionary_->Corp(i);
        if (CompanyKey(dictionary_->Text(c.name)) != dictionary_->Text(c.normName)) {
            ADD_FAILURE() << U8(dictionary_->Text(c.name));
            ++differences;
        }
    }
}

TEST_F(FullDictionary, EveryTownFindsItsOwnCodeWhenItHasOne)
{
    // The address form of every town with one code must lead back to that code.
    ASSERT_EQ(status_, OpenStatus::Ok);
    const CZipLookup z(*dictionary_);
    std::size_t checked = 0;
    std::size_t wrong = 0;
    for (std::uint32_t i = 0; i < dictionary_->PlaceCount(); ++i) {
        const PlaceRecord p = dictionary_->Place(i);
        if (p.level != 3 || p.codeCount != 1) {
            continue;
        }
        const std::uint32_t code = dictionary_->Code(dictionary_->PlaceCode(p.codeFirst)).code;
        const auto answer = z.CodeOfAddress(z.PlaceAddress(i, true), true, false);
        ++checked;
        if (!answer.Found() || answer.code != code) {
            if (++wrong <= 5) {
                ADD_FAILURE() << U8(z.PlaceAddress(i, true));
            }
        }
    }
    EXPECT_GT(checked, 100000u);
    EXPECT_EQ(wrong, 0u);
}

#else
TEST(FullDictionary, NotBuiltInThisConfiguration)
{
    GTEST_SKIP() << "the data folder is not part of this build";
}
#endif

}  // namespace
