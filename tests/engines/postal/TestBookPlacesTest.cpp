// The program tests' book of 300 holds real addresses: every code it uses is
// one the shipped dictionary answers with the book's address, and every
// address written in the book leads back to its own code.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "PostalTestSupport.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "misc/core/Cp932.h"
#include "postal/core/ZipLookup.h"

using namespace qn::postal;
using postaltest::U8;
using qn::misc::Utf8ToUtf16;

namespace {

#ifdef PC_HAVE_FULL_DICTIONARY

// The dictionary is opened once for the whole suite and shared read-only by the tests. Setup only
// records whether the open worked, so each test asserts opened_ before it builds a lookup.
class TestBookPlaces : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dictionary_ = new CZipDictionary;
        opened_ = dictionary_->OpenFile(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")) == OpenStatus::Ok;
    }
    static void TearDownTestSuite()
    {
        delete dictionary_;
        dictionary_ = nullptr;
    }
    static inline CZipDictionary* dictionary_ = nullptr;
    static inline bool opened_ = false;
};

TEST_F(TestBookPlaces, EveryCodeGivesItsAddressAndEveryPrefectureIsThere)
{
    ASSERT_TRUE(opened_);
    const CZipLookup z(*dictionary_);
    std::set<std::u16string> prefectures;
    for (const testbook::Place& place : testbook::Places()) {
        const auto address = z.AddressOfCode(Utf8ToUtf16(place.postal), true);
        ASSERT_TRUE(address.has_value()) << place.postal;
        EXPECT_EQ(U8(*address), place.address) << place.postal;
        // The prefecture is recognised as the start of the address. The set keeps each name once,
        // so a size of 47 means that the book's places cover the whole country.
        for (const PlaceEntry& p : z.Prefectures())
            if (address->starts_with(p.name))
                prefectures.insert(p.name);
    }
    EXPECT_EQ(prefectures.size(), 47u);
}

TEST_F(TestBookPlaces, EveryPersonsAddressLeadsBackToTheirCode)
{
    ASSERT_TRUE(opened_);
    const CZipLookup z(*dictionary_);
    // Without this check an empty or shortened list of people would let the loop pass with little
    // or nothing compared.
    ASSERT_EQ(testbook::People().size(), static_cast<std::size_t>(testbook::kPeople));
    for (const testbook::Person& p : testbook::People()) {
        const CodeAnswer answer = z.CodeOfAddress(Utf8ToUtf16(p.line1), true, false);
        ASSERT_TRUE(answer.Found()) << p.line1;
        char code[16];
        // The number has lost its leading zeros and the padding restores them: 600000 splits into
        // 60 and 0 and prints as "060-0000".
        std::snprintf(code, sizeof code, "%03u-%04u", answer.code / 10000, answer.code % 10000);
        EXPECT_EQ(code, p.postal) << p.line1;
    }
}

#endif

}  // namespace
