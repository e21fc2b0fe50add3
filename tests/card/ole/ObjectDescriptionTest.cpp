/*
 * Checks how an object frame's description is turned into 16-bit words and back. An insert choice
 * gives a description, building gives the words, and parsing them must return an equal
 * description. The other tests feed in choices, words and texts that are out of range and expect
 * an empty result.
 */
#include "card/ole/core/ObjectDescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using card::ole::BuildObjectDescription;
using card::ole::DescriptionForInsertChoice;
using card::ole::ObjectDescription;
using card::ole::ParseObjectDescription;

const std::u16string kClass = u"PortacdTest.Picture.1";
const std::u16string kMap = u"C:\\Users\\山田 花子\\Documents\\年賀状 2027\\実家への地図.bmp";
const std::u16string kIconFile = u"C:\\Windows\\system32\\packager.exe";

// One insert choice and the first three words it must produce. The text is a pointer to one of the
// strings above, which outlive the table.
struct ChoiceCase {
    int kind;
    const std::u16string* text;
    int iconIndex;
    std::uint16_t source, icon, link;
    bool withIconFile;
};

TEST(ObjectDescriptionTest, EachInsertChoiceWritesItsSourceIconAndLink)
{
    // Kinds 1 and 2 take a class, 3 to 6 a file, and 5 and 6 link to it. Even kinds show an icon,
    // stored as its index plus one so that 0 can mean no icon: index 3 gives 4, index 0 gives 1.
    // Odd kinds ignore the index and the icon file.
    const std::vector<ChoiceCase> cases = {
        {1, &kClass, 3, 80, 0, 0, false}, {2, &kClass, 3, 80, 4, 0, true}, {3, &kMap, 0, 70, 0, 0, false},
        {4, &kMap, 0, 70, 1, 0, true},    {5, &kMap, 2, 70, 0, 1, false},  {6, &kMap, 2, 70, 3, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto d = DescriptionForInsertChoice(c.kind, *c.text, kIconFile, c.iconIndex);
        ASSERT_TRUE(d);
        const std::vector<std::uint16_t> words = BuildObjectDescription(*d);
        const std::size_t l1 = c.text->size();
        const std::size_t l2 = c.withIconFile ? kIconFile.size() : 0;
        // Three flags, two lengths, two texts with a closing zero each, and seven more words. Kind
        // 1 with its 21-character class gives 21 + 0 + 14 = 35; kind 2 adds the 32 characters of
        // the icon file and gives 67.
        ASSERT_EQ(words.size(), l1 + l2 + 14);
        EXPECT_EQ(words[0], c.source);
        EXPECT_EQ(words[1], c.icon);
        EXPECT_EQ(words[2], c.link);
        EXPECT_EQ(words[3], l1);
        EXPECT_EQ(std::u16string(words.begin() + 4, words.begin() + 4 + static_cast<long>(l1)), *c.text);
        EXPECT_EQ(words[4 + l1], 0);
        EXPECT_EQ(words[5 + l1], l2);
        if (c.withIconFile) {
            EXPECT_EQ(std::u16string(words.begin() + 6 + static_cast<long>(l1),
                                     words.begin() + 6 + static_cast<long>(l1 + l2)),
                      kIconFile);
        }
        EXPECT_EQ(words[6 + l1 + l2], 0);
        EXPECT_EQ(ParseObjectDescription(words), d);
    }
}

TEST(ObjectDescriptionTest, ChoicesOutsideTheDialogsMakeNothing)
{
    EXPECT_FALSE(DescriptionForInsertChoice(0, kClass, u"", 0));
    EXPECT_FALSE(DescriptionForInsertChoice(7, kMap, u"", 0));
    EXPECT_FALSE(DescriptionForInsertChoice(1, u"", u"", 0));
    // Index -1 plus one would be stored as 0, which means no icon.
    EXPECT_FALSE(DescriptionForInsertChoice(6, kMap, kIconFile, -1));
    // 0xffff plus one no longer fits a 16-bit word.
    EXPECT_FALSE(DescriptionForInsertChoice(2, kClass, kIconFile, 0xffff));
}

struct DamageCase {
    const char* what;
    std::function<void(std::vector<std::uint16_t>&)> damage;
};

TEST(ObjectDescriptionTest, DamagedWordsAreRefused)
{
    // Kind 6 fills both texts and sets the icon and the link, so every field has something to
    // damage.
    const auto linked = DescriptionForInsertChoice(6, kMap, kIconFile, 2);
    ASSERT_TRUE(linked);
    const std::vector<std::uint16_t> sound = BuildObjectDescription(*linked);
    const std::size_t l1 = kMap.size();
    // The first text starts at word 4 and its closing zero is at 4 + l1, the second length at 5 +
    // l1 and the second text at 6 + l1. Cutting to 8 + l1 words therefore leaves two characters of
    // the second text.
    const std::vector<DamageCase> cases = {
        {"no words", [](auto& w) { w.clear(); }},
        {"an unknown source", [](auto& w) { w[0] = 'X'; }},
        {"a link flag of 2", [](auto& w) { w[2] = 2; }},
        {"a linked class", [](auto& w) { w[0] = 80; }},
        {"the first length past the end", [](auto& w) { w[3] = 0xfff0; }},
        {"the first text unterminated", [l1](auto& w) { w[4 + l1] = u'x'; }},
        {"a zero inside the first text", [](auto& w) { w[6] = 0; }},
        {"an empty first text", [](auto& w) { w[3] = 0; w[4] = 0; }},
        {"the second length past the end", [l1](auto& w) { w[5 + l1] = 0x7fff; }},
        {"cut inside the second text", [l1](auto& w) { w.resize(8 + l1); }},
        {"cut before the second length", [l1](auto& w) { w.resize(5 + l1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint16_t> words = sound;
        c.damage(words);
        EXPECT_FALSE(ParseObjectDescription(words));
    }
}

TEST(ObjectDescriptionTest, TooLongATextMakesNoWords)
{
    ObjectDescription d;
    d.source = card::ole::kFromFile;
    // 0x10000 characters are one more than a 16-bit length can hold; cut to 16 bits, the length
    // would read 0.
    d.first.assign(0x10000, u'長');
    EXPECT_TRUE(BuildObjectDescription(d).empty());
}

} // namespace
