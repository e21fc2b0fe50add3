/*
 * Checks that background and letter-paper records survive being written into a keyed bag and read
 * back, and that a damaged bag is refused. Two helpers build filled-in records, which the tests
 * write to a bag, compare key by key in order and read into a fresh record. The refusal tests
 * start from a bag written the normal way and then remove or change entries, so that the damage
 * alone can explain the failed read.
 */
#include "card/decoration/core/DecorationRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/SprArray.h"

using namespace decoration;

namespace {

// A three-colour radial gradation as the gradation page makes it: pink in
// the centre, a light yellow stop halfway, lavender at the edge.
CFrameBackgroundData RadialGradation() {
    // One intermediate colour means that only index 0 of the position and value arrays is filled.
    // The picture name is set although the type is Gradation, so the round trip also covers a
    // field that this type does not draw from.
    CFrameBackgroundData b;
    b.type = CFrameBackgroundData::Gradation;
    b.gradType = 3;
    b.angle = 45;
    b.centerX = 30;
    b.centerY = 70;
    b.gradColorCount = 1;
    b.gradColorPos[0] = 50;
    b.gradColorVal[0] = 0xCCFFFF;
    b.centerColor = 0xFFAACC;
    b.borderColor = 0xCCAAFF;
    b.imageFileName = u"C:\\年賀状\\背景\\梅の花.png";
    b.borderIsMargin = true;
    b.tileRatio = 140;
    return b;
}

// The negative position checks that the sign survives the bag, and the file name is set although
// the type is Lines.
CLetterPaperData RuledPaper() {
    CLetterPaperData p;
    p.type = CLetterPaperData::Lines;
    p.lineType = 7;
    p.color = 0x3366CC;
    p.imageFileName = u"C:\\便せん\\桜の罫線.bmp";
    p.fitLine = true;
    p.width = 120;
    p.position = -35;
    p.topLine = true;
    p.borderIsMargin = true;
    return p;
}

// Lists the key names by index, so comparing the result checks the order as well as the presence
// of keys. The bag must already hold an assoc, since the pointer is followed without a check.
std::vector<std::u16string> KeysOf(const CSprData& bag) {
    std::vector<std::u16string> keys;
    const qn::spr::Assoc& assoc = *bag.u.assoc;
    for (std::size_t i = 0; i < assoc.Size(); ++i)
        keys.push_back(assoc.KeyAt(i).name);
    return keys;
}

// The bag keys are ASCII.
std::string Ascii(std::u16string_view key) { return std::string(key.begin(), key.end()); }

}  // namespace

// The bag holds 21 keys. Five of them, DoPrint and the four Rect sides, are not among the keys
// that AnyMissingKeySpoilsTheWholeRead removes.
TEST(DecorationBags, BackgroundKeysComeInTheEngineOrderAndReadBackWhole) {
    CSprData bag;
    WriteBackgroundBag(RadialGradation(), true, bag);
    ASSERT_EQ(bag.Tag(), qn::spr::kTagAssoc);
    const std::vector<std::u16string> expected = {
        u"type", u"color", u"GradType", u"Angle", u"CenterX", u"CenterY", u"GradColorCount", u"GradColorPos",
        u"GradColorVal", u"BorderColor", u"CenterColor", u"ImageFileName", u"FitPaper", u"BorderIsMargin",
        u"BorderIsRect", u"DoPrint", u"RectLeft", u"RectTop", u"RectRight", u"RectBottom", u"TileRatio"};
    EXPECT_EQ(KeysOf(bag), expected);
    EXPECT_TRUE(bag.Find(u"DoPrint")->ToBool());

    CFrameBackgroundData read;
    ASSERT_TRUE(ReadBackgroundBag(bag, read));
    EXPECT_EQ(read, RadialGradation());
}

// The record itself has borderIsMargin set to true, so the false found in the bag can only come
// from the second argument.
TEST(DecorationBags, BackgroundSizeIsTheWholeFrameWhereTheFrameHasNoSuchChoice) {
    CSprData bag;
    WriteBackgroundBag(RadialGradation(), false, bag);
    EXPECT_FALSE(bag.Find(u"BorderIsMargin")->ToBool());
}

TEST(DecorationBags, NoIntermediateColoursWriteTwoEmptyLists) {
    CFrameBackgroundData b = RadialGradation();
    b.gradColorCount = 0;
    CSprData bag;
    WriteBackgroundBag(b, true, bag);
    // With a count of 0 both keys must still be present as empty lists, because the reader refuses
    // a bag that lacks either of them.
    for (const char16_t* key : {u"GradColorPos", u"GradColorVal"}) {
        ASSERT_NE(bag.Find(key), nullptr) << Ascii(key);
        EXPECT_EQ(bag.Find(key)->Tag(), qn::spr::kTagAssoc);
        EXPECT_EQ(bag.Find(key)->Count(), 0);
    }
    CFrameBackgroundData read;
    ASSERT_TRUE(ReadBackgroundBag(bag, read));
    EXPECT_EQ(read.gradColorCount, 0);
}

TEST(DecorationBags, LetterPaperKeysComeInTheEngineOrderAndReadBackWhole) {
    CSprData bag;
    WriteLetterPaperBag(RuledPaper(), bag);
    const std::vector<std::u16string> expected = {u"type",  u"LineType", u"color",   u"ImageFileName", u"FitLine",
                                                  u"Width", u"Position", u"TopLine", u"BorderIsMargin"};
    EXPECT_EQ(KeysOf(bag), expected);
    CLetterPaperData read;
    ASSERT_TRUE(ReadLetterPaperBag(bag, read));
    EXPECT_EQ(read, RuledPaper());
}

// A bag that lacks any one key the reader needs is refused whole, and the
// record keeps what it held.
TEST(DecorationBags, AnyMissingKeySpoilsTheWholeRead) {
    CSprData full;
    WriteBackgroundBag(RadialGradation(), true, full);
    for (const char16_t* key : {u"type", u"color", u"GradType", u"Angle", u"CenterX", u"CenterY", u"GradColorCount",
                                u"GradColorPos", u"GradColorVal", u"BorderColor", u"CenterColor", u"ImageFileName",
                                u"FitPaper", u"BorderIsMargin", u"BorderIsRect", u"TileRatio"}) {
        CSprData bag;
        bag.MakeAssoc();
        // Copies every entry but one in index order, so the bag differs from a readable one only
        // by the missing key.
        const qn::spr::Assoc& all = *full.u.assoc;
        for (std::size_t i = 0; i < all.Size(); ++i)
            if (all.KeyAt(i).name != key)
                bag.At(all.KeyAt(i).name) = all.ValueAt(i);
        CFrameBackgroundData kept;
        // A marker colour: finding it unchanged after the refusal shows that the reader did not
        // overwrite it before giving up.
        kept.color = 0x123456;
        EXPECT_FALSE(ReadBackgroundBag(bag, kept)) << Ascii(key);
        EXPECT_EQ(kept.color, 0x123456u);
    }
    // Letter paper is tried only with all its entries removed, not key by key.
    CSprData paper;
    WriteLetterPaperBag(RuledPaper(), paper);
    paper.u.assoc->Clear();
    CLetterPaperData read;
    EXPECT_FALSE(ReadLetterPaperBag(paper, read));
}

TEST(DecorationBags, ListsShorterThanTheirCountOrValuesOfTheWrongKindAreRefused) {
    // Each spoil function makes one change to a bag that would otherwise read back.
    struct Case {
        const char* what;
        void (*spoil)(CSprData& bag);
    };
    // The written record has one stop, so a count of 2 asks for more entries than the lists hold.
    const Case cases[] = {
        {"count above the stops", [](CSprData& bag) { bag.At(u"GradColorCount").SetLong(2); }},
        {"negative count", [](CSprData& bag) { bag.At(u"GradColorCount").SetLong(-1); }},
        {"count beyond the record", [](CSprData& bag) { bag.At(u"GradColorCount").SetLong(kMaxGradientColors + 1); }},
        {"text for the angle", [](CSprData& bag) { bag.At(u"Angle").SetText(u"四十五度"); }},
        {"a list for the colour", [](CSprData& bag) { bag.At(u"color").MakeAssoc(); }},
        {"the bag is no list", [](CSprData& bag) { bag.SetLong(7); }},
    };
    for (const Case& c : cases) {
        // The bag is written again for each case so that the changes do not add up.
        CSprData bag;
        WriteBackgroundBag(RadialGradation(), true, bag);
        c.spoil(bag);
        CFrameBackgroundData read;
        EXPECT_FALSE(ReadBackgroundBag(bag, read)) << c.what;
    }
}
