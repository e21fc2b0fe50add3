// Dialog profiles: resource defaults, stored forms and the resource cursor.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/settings/DialogProfile.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"
#include "TestText.h"

namespace {

using pctest::Cp932;

// Profile 10 of the program: shorts, a text and a long.
class Profile10 : public CDialogProfile {
public:
    Profile10() : CDialogProfile(10) {}
    std::int16_t shorts[8] = {};
    std::int32_t item6 = 0;
    // Starts with a text that differs from the resource default, so a load that skipped this item
    // would be noticed.
    CString item4 = "x";
    // Chooses the field by item number and leaves the direction to the typed exchange, so one
    // method serves loading and saving. Items other than 4 and 6 index shorts, so a number above 7
    // would run past the array.
    void ExchangeItem(int item, int kind, int mode) override {
        if (item == 4)
            ExchangeString(item, item4, kind, mode);
        else if (item == 6)
            ExchangeInt(item, item6, kind, mode);
        else
            ExchangeShort(item, shorts[item], kind, mode);
    }
};

// Profile 17: longs and three wide texts.
class Profile17 : public CDialogProfile {
public:
    Profile17() : CDialogProfile(17) {}
    std::int32_t longs[67] = {};
    std::wstring texts[10];
    // Chosen by kind rather than by number: items 7 to 9 are the wide texts, and the rest use the
    // item number as an index into longs, which is sized for item 66.
    void ExchangeItem(int item, int kind, int mode) override {
        if (kind == kItemWideString)
            ExchangeWideString(item, texts[item], kind, mode);
        else
            ExchangeInt(item, longs[item], kind, mode);
    }
};

// The test profile 901 with one field of every kind; results records what
// each typed exchange answered.
class AllKinds : public CDialogProfile {
public:
    AllKinds() : CDialogProfile(901) {}
    std::int16_t s = 0;
    std::int32_t l = 0, last = 0;
    CString text;
    std::wstring wide;
    std::vector<std::uint8_t> block;
    double decimal = 0, decimal0 = 0;
    std::vector<std::int16_t> shorts;
    std::vector<std::int32_t> longs;
    std::vector<CString> texts;
    int results[12] = {};
    // When false, only item 10 reaches an exchange, which shows whether the base class moves the
    // cursor past the items that the dialog ignores.
    bool routeAll = true;
    void ExchangeItem(int item, int kind, int mode) override {
        if (!routeAll && item != 10)
            return;
        // Bound by reference so each case stores its result under its own item number; numbers
        // start at 1, hence twelve slots for eleven items.
        int& r = results[item];
        switch (item) {
        case 1: r = ExchangeShort(item, s, kind, mode); break;
        case 2: r = ExchangeInt(item, l, kind, mode); break;
        case 3: r = ExchangeString(item, text, kind, mode); break;
        case 4: r = ExchangeWideString(item, wide, kind, mode); break;
        case 5: r = ExchangeBlock(item, block, kind, mode); break;
        case 6: r = ExchangeDecimal(item, decimal, kind, mode); break;
        case 7: r = ExchangeShortList(item, shorts, kind, mode); break;
        case 8: r = ExchangeIntList(item, longs, kind, mode); break;
        case 9: r = ExchangeStringList(item, texts, kind, mode); break;
        case 10: r = ExchangeInt(item, last, kind, mode); break;
        case 11: r = ExchangeDecimal(item, decimal0, kind, mode); break;
        }
    }
};

class DialogProfileTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CProfileStore store;
    void OpenStore(int id) {
        ASSERT_TRUE(store.Open(("PORTACD\\1.0\\User\\Dialog\\" + std::to_string(id)).c_str(),
                               qn::misc::kStoreOpenWrite));
    }
    // Returns the raw bytes as stored, up to 256 of them. A missing value gives an empty vector,
    // since a result of zero or less is taken as no data.
    std::vector<std::uint8_t> Stored(const char* name) {
        std::vector<std::uint8_t> data(256);
        int got = store.GetBinary(nullptr, name, data.data(), static_cast<std::uint32_t>(data.size()));
        data.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return data;
    }
};

TEST_F(DialogProfileTest, FreshStoreGivesTheResourceDefaults) {
    Profile10 p10;
    ASSERT_TRUE(p10.Load(kExchangeLoad));
    EXPECT_STREQ(p10.GetKeyPath(), "PORTACD\\1.0\\User\\Dialog\\10");
    EXPECT_EQ(p10.item6, 1500);
    const std::int16_t expected[8] = {0, 0, 0, 1, 0, 1, 0, 1};
    // Items 4 and 6 are left out because they go to their own fields and not to shorts.
    for (int i : {1, 2, 3, 5, 7}) {
        EXPECT_EQ(p10.shorts[i], expected[i]) << "item " << i;
    }
    EXPECT_STREQ(p10.item4, "");

    Profile17 p17;
    ASSERT_TRUE(p17.Load(kExchangeLoad));
    EXPECT_EQ(p17.texts[7], L"御中");
    EXPECT_EQ(p17.texts[8], L"御中");
    EXPECT_EQ(p17.texts[9], L"様");
    EXPECT_EQ(p17.longs[22], 16384);
    EXPECT_EQ(p17.longs[66], 0);
}

TEST_F(DialogProfileTest, EveryKindMovesTheCursorPastItsDefaultInEveryDirection) {
    // The cursor advance each exchange reports: the default's size.
    const struct {
        // Texts count 2 bytes per UTF-16 unit with the terminator: テキスト is 4 + 1 units, 10 bytes.
        // Blocks and lists begin with a 2-byte count, so four bytes take 6, two shorts take 6 and
        // an empty list 2. The two texts of item 9 have 3 and 2 units, which makes 2 + 6 + 4 = 12.
        int item;
        int advance;
    } cases[] = {{3, 2 * 5}, {4, 2 * 4}, {5, 6}, {6, 6}, {7, 2 * 2 + 2}, {8, 2}, {9, 2 + 2 * 3 + 2 * 2}};
    for (int mode : {0, 1, 2}) {  // load, save, only move
        AllKinds p;
        // Set to the same value as the resource default, so the final check holds after a save as
        // well; otherwise mode 1 would store the field's initial 0.
        p.last = 99;  // what a save writes for the last item
        ASSERT_TRUE(p.Load(mode));
        for (const auto& c : cases)
            EXPECT_EQ(p.results[c.item], c.advance) << "item " << c.item << " mode " << mode;
        // Item 10 comes after the variable-sized defaults, so a cursor that had moved by a wrong
        // amount would read something else here.
        AllKinds after;
        after.Load(kExchangeLoad);
        EXPECT_EQ(after.last, 99) << "mode " << mode;  // the item after all of them
    }
}

TEST_F(DialogProfileTest, DefaultsOfEveryKind) {
    AllKinds p;
    ASSERT_TRUE(p.Load(kExchangeLoad));
    EXPECT_EQ(p.s, -3);
    EXPECT_EQ(p.l, -70000);
    EXPECT_EQ(std::string(p.text.GetString()), Cp932(u"テキスト"));
    EXPECT_EQ(p.wide, L"\u3000全角");
    EXPECT_EQ(p.block, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(p.decimal, 1.25);
    EXPECT_EQ(p.shorts, (std::vector<std::int16_t>{5, -6}));
    EXPECT_TRUE(p.longs.empty());
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_EQ(std::string(p.texts[0].GetString()), Cp932(u"\u3000あ"));
    EXPECT_STREQ(p.texts[1], "b");
}

TEST_F(DialogProfileTest, SavedValuesLoadBackInTheirStoredForms) {
    AllKinds p;
    // Loading first gives the fields not set below their defaults, so the save does not write the
    // constructor's zeros for them.
    p.Load(kExchangeLoad);
    p.s = -2;
    p.l = 123456;
    p.text = Cp932(u"住所").c_str();
    p.wide = L"様方";
    p.block = {9, 8};
    p.shorts = {1, 2, 3};
    p.longs = {};
    p.texts = {CString("x"), CString(Cp932(u"あ").c_str())};
    ASSERT_TRUE(p.Load(kExchangeSave));

    OpenStore(901);
    // After the 2-byte tag come the UTF-16 units in little-endian order: D8 69 is U+69D8 and B9 65
    // is U+65B9. No terminator is stored.
    EXPECT_EQ(Stored("4"), (std::vector<std::uint8_t>{4, 0, 0xD8, 0x69, 0xB9, 0x65}));  // 2 bytes over the text
    // Tag, then a 2-byte count of 2, then the two bytes of the block.
    EXPECT_EQ(Stored("5"), (std::vector<std::uint8_t>{5, 0, 2, 0, 9, 8}));
    EXPECT_EQ(Stored("8").size(), 4u);  // an empty long list: tag and count

    // A second object is used so that the values can only have come from the store.
    AllKinds q;
    q.Load(kExchangeLoad);
    EXPECT_EQ(q.s, -2);
    EXPECT_EQ(q.l, 123456);
    EXPECT_EQ(std::string(q.text.GetString()), Cp932(u"住所"));
    EXPECT_EQ(q.wide, L"様方");
    EXPECT_EQ(q.block, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(q.shorts, (std::vector<std::int16_t>{1, 2, 3}));
    EXPECT_TRUE(q.longs.empty());
    ASSERT_EQ(q.texts.size(), 2u);
    EXPECT_EQ(std::string(q.texts[1].GetString()), Cp932(u"あ"));
}

TEST_F(DialogProfileTest, StoredTextReadsTheSameWithOrWithoutItsTerminator) {
    OpenStore(901);
    const std::uint8_t without[] = {4, 0, 0xD8, 0x69, 0xB9, 0x65};
    const std::uint8_t with[] = {4, 0, 0xD8, 0x69, 0xB9, 0x65, 0, 0};
    // Each array is paired with its own size, because it decays to a pointer in the pair and its
    // length would otherwise be lost.
    for (const auto& [data, size] : {std::pair{without, sizeof without}, std::pair{with, sizeof with}}) {
        ASSERT_TRUE(store.SetBinary(nullptr, "4", data, static_cast<std::uint32_t>(size)));
        AllKinds p;
        p.Load(kExchangeLoad);
        EXPECT_EQ(p.wide, L"様方") << size << " bytes";
    }
}

// The value is scaled, moved 0.49 away from zero and then cut off. 1.005 becomes 100.5 + 0.49 =
// 100.99 and is stored as 100, while 1.006 becomes 101.09 and is stored as 101. So an exact half
// goes towards zero, as 2.5 becoming 2 shows, and negative values mirror positive ones.
TEST_F(DialogProfileTest, DecimalsRoundByAddingFortyNineHundredths) {
    const struct {
        double value;
        bool scaleTwo;  // item 6 keeps 2 decimals, item 11 none
        std::int32_t stored;
    } cases[] = {{1.005, true, 100}, {1.006, true, 101}, {-1.006, true, -101}, {1.25, true, 125},
                 {2.5, false, 2},    {2.51, false, 3},   {-2.51, false, -3}};
    OpenStore(901);
    for (const auto& c : cases) {
        AllKinds p;
        p.Load(kExchangeLoad);
        (c.scaleTwo ? p.decimal : p.decimal0) = c.value;
        p.Load(kExchangeSave);
        std::vector<std::uint8_t> raw = Stored(c.scaleTwo ? "6" : "11");
        // Two bytes of tag, two for the number of decimals and four for the scaled integer, which
        // is why the mantissa is read at offset 4.
        ASSERT_EQ(raw.size(), 8u);
        std::int32_t mantissa = 0;
        std::memcpy(&mantissa, raw.data() + 4, 4);
        EXPECT_EQ(raw[2], c.scaleTwo ? 2 : 0);
        EXPECT_EQ(mantissa, c.stored) << c.value;
    }
}

// A record never saved loads its defaults without reading each value; once
// saved (by another record object), the same object's next load reads it.
TEST_F(DialogProfileTest, ARecordSavedAfterAFreshLoadIsReadByTheNextLoad) {
    // This object is kept through the whole test: having found no record the first time, it must
    // look again on the next load and not remember the absence.
    Profile10 p;
    ASSERT_TRUE(p.Load(kExchangeLoad));
    EXPECT_EQ(p.item6, 1500);
    Profile10 saved;
    saved.Load(kExchangeLoad);
    saved.item6 = 7;
    saved.item4 = Cp932(u"髙橋").c_str();
    saved.Load(kExchangeSave);
    ASSERT_TRUE(p.Load(kExchangeLoad));
    EXPECT_EQ(p.item6, 7);
    EXPECT_STREQ(p.item4, Cp932(u"髙橋").c_str());
}

TEST_F(DialogProfileTest, DefaultsOnlyIgnoresStoredValues) {
    Profile10 saved;
    saved.Load(kExchangeLoad);
    saved.item6 = 7;
    saved.Load(kExchangeSave);

    Profile10 p;
    // The switch applies to each load, not to the object for good: the same object reads the
    // stored 7 once it is turned off again.
    p.SetDefaultsOnly(true);
    p.Load(kExchangeLoad);
    EXPECT_EQ(p.item6, 1500);
    p.SetDefaultsOnly(false);
    p.Load(kExchangeLoad);
    EXPECT_EQ(p.item6, 7);
}

TEST_F(DialogProfileTest, DirectionTwoWritesNothing) {
    AllKinds p;
    // Differs from the default, so it would show up in the store if this direction wrote anything.
    p.l = 5;
    ASSERT_TRUE(p.Load(2));
    OpenStore(901);
    // Both the variable and the fallback are -1, so the value stays -1 only if item 2 was not
    // stored.
    int value = -1;
    store.GetInt(nullptr, "2", &value, -1);
    EXPECT_EQ(value, -1);
}

TEST_F(DialogProfileTest, ItemsNotRoutedDoNotShiftTheItemsAfterThem) {
    AllKinds p;
    p.routeAll = false;
    ASSERT_TRUE(p.Load(kExchangeLoad));
    // The base class has to step over the default of each ignored item by its kind; otherwise item
    // 10 would be read from the place of an earlier one.
    EXPECT_EQ(p.last, 99);
}

TEST_F(DialogProfileTest, UnlistedItemsKeepTheDialogsValues) {
    // Profile 47 lists items 1-4 and 12-15 only.
    class Profile47 : public CDialogProfile {
    public:
        Profile47() : CDialogProfile(47) {}
        std::int32_t values[16] = {};
        void ExchangeItem(int item, int kind, int mode) override {
            if (kind == kItemShort) {
                // The short exchange needs a 16-bit field while values holds 32-bit ones, so the
                // loaded value goes through a temporary and is widened with its sign, as the -1 of
                // item 13 shows.
                std::int16_t v = 0;
                ExchangeShort(item, v, kind, mode);
                values[item] = v;
            } else {
                ExchangeInt(item, values[item], kind, mode);
            }
        }
    } p;
    // Recognisable values from 105 to 111 for the items that the profile does not list; a load
    // that touched them would replace these.
    for (int i = 5; i <= 11; ++i)
        p.values[i] = 100 + i;
    ASSERT_TRUE(p.Load(kExchangeLoad));
    EXPECT_EQ(p.values[3], 11);
    EXPECT_EQ(p.values[12], 16);
    EXPECT_EQ(p.values[13], -1);
    for (int i = 5; i <= 11; ++i)
        EXPECT_EQ(p.values[i], 100 + i);
}

TEST_F(DialogProfileTest, StoredListsAreReadOnlyAsFarAsTheyReach) {
    OpenStore(901);
    // The count is not trusted beyond the data: after the tag and the count only four bytes
    // remain, enough for one long, so the list gets the single value 7.
    const std::uint8_t longs[] = {8, 0, 5, 0, 7, 0, 0, 0};  // count 5, one value
    const std::uint8_t texts[] = {9, 0, 3, 0, 'a', 0, 'b'};  // count 3, one whole text and a cut one
    store.SetBinary(nullptr, "8", longs, sizeof longs);
    store.SetBinary(nullptr, "9", texts, sizeof texts);
    AllKinds p;
    p.Load(kExchangeLoad);
    EXPECT_EQ(p.longs, (std::vector<std::int32_t>{7}));
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_STREQ(p.texts[0], "a");
    // The last text ends with the data instead of a terminator and is kept as far as it goes; the
    // third one has no bytes left and is dropped.
    EXPECT_STREQ(p.texts[1], "b");
}

TEST_F(DialogProfileTest, MissingResourceGivesNoItems) {
    Profile10 p;
    CDialogProfile missing(22);  // 22 has no resource
    // Without a resource there is no list of items to go through, so Load must report failure
    // rather than an empty success.
    EXPECT_FALSE(missing.Load(kExchangeLoad));
}

}  // namespace
