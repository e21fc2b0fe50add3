// The paper dictionary: items, behaviours, corrections that survive a
// restart, defaults, and the shipped table.
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "layout/core/Engine.h"
#include "layout/core/PaperDictionary.h"

using namespace pcxtest;

namespace {

// Reads an item that consists of one number. The start value -12345 keeps a failed read from
// passing as 0 or -1, which are both real answers in these tests. EXPECT is used because a fatal
// ASSERT cannot stand in a function that returns a value.
int Int(int key, int item)
{
    std::int32_t v = -12345;
    const std::int32_t items[1] = {item};
    EXPECT_TRUE(PCX_DicGetData(key, items, 1, &v)) << "key " << key << " item " << item;
    return v;
}

// Reads a text item. The call is given no buffer size, so the buffer must be large enough for the
// longest text a test asks for. The success check inside tells an item with empty text from a
// failed lookup.
std::u16string TextItem(int key, int item)
{
    char16_t buffer[102] = {};
    const std::int32_t items[1] = {item};
    EXPECT_TRUE(PCX_DicGetData(key, items, 1, buffer));
    return buffer;
}

// Each test gets a new fixture object and so its own folder. The PCX_Dic calls go through the one
// engine of the process, which is why SetUp points it at this folder before every test.
class Dictionary : public ::testing::Test {
protected:
    void SetUp() override { UseFixtureDictionary(dir); }
    pctest::TempDir dir;
};

TEST_F(Dictionary, ItemsByForm)
{
    // The count is the highest key plus one, not the number of entries: keys 0, 1 and 5 give 6.
    EXPECT_EQ(PCX_DicGetCount(), 6) << "keys 0..5; 2-4 unused";
    EXPECT_EQ(TextItem(0, 0), u"はがき");
    EXPECT_EQ(TextItem(1, 1), u"往復はがき（返信）");
    EXPECT_EQ(TextItem(0, 2), u"");
    // Item 5 fills two words, width then height, in hundredths of a millimetre: 12000 by 23500 is
    // 120 by 235 mm.
    std::int32_t size[2] = {};
    const std::int32_t five[1] = {5};
    ASSERT_TRUE(PCX_DicGetData(5, five, 1, size));
    EXPECT_EQ(size[0], 12000);
    EXPECT_EQ(size[1], 23500);
    // Item 7 fills nine words, so a smaller array would be overrun.
    std::int32_t zip[9] = {};
    const std::int32_t seven[1] = {7};
    ASSERT_TRUE(PCX_DicGetData(0, seven, 1, zip));
    EXPECT_EQ(zip[0], 4360);
    EXPECT_EQ(zip[8], 800);
    // Item 6 is nine words where a layout exists, as the corrections test shows for key 5. Int has
    // room for one, so this read relies on a missing layout giving a single -1.
    EXPECT_EQ(Int(0, 6), -1) << "no 5-digit layout";
    EXPECT_EQ(Int(1, 35), 10);
    // An unused key still answers these two items with 0, while asking for its name fails, as the
    // next test checks.
    EXPECT_EQ(Int(3, 20), 0) << "unused keys are offered nowhere";
    EXPECT_EQ(Int(3, 21), 0);
}

TEST_F(Dictionary, UnknownKeysAndItemsFail)
{
    std::int32_t v = 0;
    // Key 6 is the first one past the end, since the count is 6.
    const std::int32_t item40[1] = {40}, item1[1] = {1};
    EXPECT_FALSE(PCX_DicGetData(0, item40, 1, &v));
    EXPECT_FALSE(PCX_DicGetData(6, item1, 1, &v));
    EXPECT_FALSE(PCX_DicGetData(-1, item1, 1, &v));
    EXPECT_FALSE(PCX_DicGetData(3, item1, 1, &v)) << "an unused entry has no name";
    // This call has no separate failure result: an unknown key gives 0, the same as an unused key.
    EXPECT_EQ(PCX_GetPaperBehavior(-1, 31), 0);
}

TEST_F(Dictionary, Behaviours)
{
    // Code 31 gives the paper class: 1 for the postcard, 2 for the reply postcard, 4 for the
    // envelope and 0 for an unused key.
    struct {
        int key, what, expected;
    } cases[] = {{0, 31, 1}, {0, 32, 0}, {0, 64, 0}, {1, 31, 2}, {1, 32, 1}, {5, 31, 4}, {3, 31, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PCX_GetPaperBehavior(c.key, c.what), c.expected) << c.key << "/" << c.what;
}

TEST_F(Dictionary, CorrectionsPersistAcrossInstancesAndDefaultsIgnoreThem)
{
    const std::int32_t flapItems[1] = {22}, zipItems[1] = {6};
    const std::int32_t flap = 4100;
    const std::int32_t corrected[9] = {6400, 1250, 800, 130, 570, 290, 540, 140, 800};
    // Key 5 is an envelope, so it has a flap to correct; the shipped flap is 3200.
    ASSERT_TRUE(PCX_DicSetData(5, flapItems, 1, &flap));
    ASSERT_TRUE(PCX_DicSetData(5, zipItems, 1, corrected));
    EXPECT_EQ(Int(5, 22), 4100);

    // A new instance (the next run) reads the user's corrections back.
    qn::pcx::PaperDictionary next;
    // A separate object loads the same two files, so the corrected values can only come from disk.
    // This shows that PCX_DicSetData has already written them, with no save call.
    ASSERT_TRUE(next.Load(dir / "paper.dic", dir / "user" / "PaperDic.txt"));
    std::int32_t zip[9] = {};
    ASSERT_TRUE(next.Get(5, 6, zip, false));
    EXPECT_EQ(zip[0], 6400);
    EXPECT_EQ(zip[1], 1250);
    // The last argument chooses the shipped table over the user's correction, so word 0 goes back
    // from 6400 to 6360.
    ASSERT_TRUE(next.Get(5, 6, zip, true));
    EXPECT_EQ(zip[0], 6360);
    std::int32_t shippedFlap = 0;
    // The engine still holds the correction 4100 here, yet the default call must look past it.
    ASSERT_TRUE(PCX_DicGetDefaultData(5, flapItems, 1, &shippedFlap));
    EXPECT_EQ(shippedFlap, 3200);
}

TEST_F(Dictionary, OnlyCorrectableItemsAreWritten)
{
    // Item 22 is refused for key 0 although the test above sets it for key 5: what may be
    // corrected depends on the paper as well as the item.
    const std::int32_t nameItem[1] = {1}, sizeItem[1] = {5}, flapItem[1] = {22};
    const std::int32_t value[2] = {1, 2};
    EXPECT_FALSE(PCX_DicSetData(0, nameItem, 1, value));
    EXPECT_FALSE(PCX_DicSetData(0, sizeItem, 1, value));
    EXPECT_FALSE(PCX_DicSetData(0, flapItem, 1, value)) << "postcards have no flap";
    // A refused correction must not even create the overlay file.
    EXPECT_FALSE(std::filesystem::exists(dir / "user" / "PaperDic.txt"));
}

TEST_F(Dictionary, ABrokenOverlayIsIgnoredAndAMissingTableReadsMinusOne)
{
    std::filesystem::create_directories(dir / "user");
    // The section and item are valid and only the value is not a number, so the shipped 3200 has
    // to show through.
    pctest::WriteFileBytes(dir / "user" / "PaperDic.txt", "[5]\n22 = nonsense\n");
    // Configuring again makes the engine take up the overlay just written, which did not exist
    // when SetUp ran.
    qn::pcx::Engine::Instance().ConfigureFiles(dir / "paper.dic", dir / "user" / "PaperDic.txt", dir / "backup");
    EXPECT_EQ(Int(5, 22), 3200);
    qn::pcx::Engine::Instance().ConfigureFiles(dir / "missing.dic", dir / "user" / "PaperDic.txt", dir / "backup");
    EXPECT_EQ(PCX_DicGetCount(), -1);
    std::int32_t v = 0;
    const std::int32_t item[1] = {0};
    EXPECT_FALSE(PCX_DicGetData(0, item, 1, &v));
}

TEST(DictionaryFormat, MalformedSourcesAreRefused)
{
    // Each text breaks one rule: an item before any section, a section given twice, a key that is
    // not a number, a word among numbers, two values for a behaviour, and an unclosed string.
    const char* bad[] = {
        "0 = \"orphan item\"\n",
        "[1]\n[1]\n",
        "[x]\n",
        "[0]\n5 = 10000 abc\n",
        "[0]\nbehavior31 = 1 2\n",
        "[0]\n1 = \"unterminated\n",
    };
    for (const char* text : bad) {
        qn::pcx::PaperDictionary::Table table;
        EXPECT_FALSE(qn::pcx::PaperDictionary::Parse(text, table)) << text;
    }
    qn::pcx::PaperDictionary::Table table;
    ASSERT_TRUE(qn::pcx::PaperDictionary::Parse(kThreeEntryDictionary, table));
    qn::pcx::PaperDictionary::Table again;
    // Formatting, parsing and formatting again must give the same text. Comparing the two
    // formatted texts leaves out spacing or comments that only the source may have.
    ASSERT_TRUE(qn::pcx::PaperDictionary::Parse(qn::pcx::PaperDictionary::Format(table), again));
    EXPECT_EQ(qn::pcx::PaperDictionary::Format(again), qn::pcx::PaperDictionary::Format(table));
}

#ifdef PCX_HAVE_SHIPPED_PAPER_DIC
TEST(ShippedDictionary, HoldsTheStandardPapers)
{
    pctest::TempDir dir;
    // The folder is new, so there is no overlay and the values checked are the shipped ones.
    qn::pcx::Engine::Instance().ConfigureFiles(pctest::PathFromEnvironment("PCX_SHIPPED_PAPER_DIC"), dir / "overlay.txt", dir / "backup");
    // A lower bound lets the table grow without breaking the test.
    ASSERT_GE(PCX_DicGetCount(), 635);
    struct {
        int key;
        const char16_t* category;
        const char16_t* name;
        int width, height, paperClass;
    } papers[] = {
        {0, u"はがき", u"通常はがき", 10000, 14800, 1},
        {7, u"はがき", u"往復はがき（返信）", 20000, 14800, 2},
        {8, u"４面付はがき", u"A4 ４面付はがき", 21000, 29700, 1},
        {20, u"封筒", u"長形3号", 12000, 23500, 4},
        {21, u"封筒", u"長形4号", 9000, 20500, 4},
        {23, u"封筒", u"洋形2号", 11400, 16200, 4},
        {30, u"タック", u"汎用", 21000, 29700, 0},
    };
    for (const auto& p : papers) {
        // Adds the key to failure messages, including those raised inside TextItem, which does not
        // print it.
        SCOPED_TRACE(p.key);
        EXPECT_EQ(TextItem(p.key, 0), p.category);
        EXPECT_EQ(TextItem(p.key, 1), p.name);
        std::int32_t size[2] = {};
        const std::int32_t five[1] = {5};
        ASSERT_TRUE(PCX_DicGetData(p.key, five, 1, size));
        EXPECT_EQ(size[0], p.width);
        EXPECT_EQ(size[1], p.height);
        EXPECT_EQ(PCX_GetPaperBehavior(p.key, 31), p.paperClass);
    }
    EXPECT_EQ(PCX_GetPaperBehavior(7, 32), 1);
    EXPECT_EQ(PCX_GetPaperBehavior(8, 64), 1);
    // Items 25 and 26 multiply to the number of cards on the sheet, 4 for this four-up A4 paper.
    EXPECT_EQ(Int(8, 25) * Int(8, 26), 4);
    for (int key : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(Int(key, 20), 1) << "front postcards for two-sided printing";
    EXPECT_EQ(Int(135, 21), 1);

    // The postcard's addressee boxes where the postal service puts them:
    // 5.7 mm boxes, gaps 1.3 / 1.9 / 1.1 mm, 12 mm down, 8 mm from the right.
    std::int32_t zip[9] = {};
    const std::int32_t seven[1] = {7};
    ASSERT_TRUE(PCX_DicGetData(0, seven, 1, zip));
    const std::int32_t expected[9] = {4430, 1200, 800, 130, 570, 190, 570, 110, 800};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(zip[i], expected[i]) << "word " << i;
    // Adds up the row from the left: 4430 + 3*570 + 2*130 + 190 + 4*570 + 3*110 = 9200. That is
    // the right edge of the seventh box, 8 mm short of the 100 mm wide card.
    EXPECT_EQ(zip[0] + 3 * zip[4] + 2 * zip[3] + zip[5] + 4 * zip[6] + 3 * zip[7], 10000 - 800);
}
#endif

}  // namespace
