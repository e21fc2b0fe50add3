#include "layout/text/FrameTextEditing.h"

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/Engine.h"

namespace qn::pcx::text {
namespace {

using pcxtest::kText;

class FrameTextEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pcxtest::Assign(PCX_GetAreaData(card.doc, kText)->frameText, u"謹賀\r\n𠮷野家");
        ASSERT_EQ(PCX_LayoutExecute(card.doc, kText), 1);
        StartTyping(doc(), kText);
    }
    Document& doc() { return *Engine::Instance().Find(card.doc); }
    std::u16string Text() { return pcxtest::Text(PCX_GetAreaData(card.doc, kText)->frameText); }
    pcxtest::CardFixture card;
};

TEST_F(FrameTextEditingTest, TypingAndDeletingWorkOnWholeCharacters)
{
    ASSERT_EQ(TypeText(doc(), kText, u"　髙橋"), 0u);
    EXPECT_EQ(Text(), u"謹賀\r\n𠮷野家　髙橋");
    // Back over 髙橋 and the space, then 家 and 野: 𠮷 (two code units) goes whole.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(DeleteAtCaret(doc(), kText, false), 0u);
    EXPECT_EQ(Text(), u"謹賀\r\n𠮷");
    ASSERT_EQ(DeleteAtCaret(doc(), kText, false), 0u);
    EXPECT_EQ(Text(), u"謹賀\r\n");
    // The line break is one character.
    ASSERT_EQ(DeleteAtCaret(doc(), kText, false), 0u);
    EXPECT_EQ(Text(), u"謹賀");
    EXPECT_EQ(GlyphsBeforeCaret(doc(), kText), 2u);
}

TEST_F(FrameTextEditingTest, TypedTextReplacesTheSelection)
{
    // Select 𠮷野 from after the line break.
    for (int i = 0; i < 3; ++i)
        MoveCaret(doc(), kText, -1, false);
    EXPECT_EQ(GlyphsBeforeCaret(doc(), kText), 2u);
    MoveCaret(doc(), kText, 1, true);
    MoveCaret(doc(), kText, 1, true);
    EXPECT_EQ(SelectedText(doc(), kText), u"𠮷野");
    ASSERT_EQ(TypeText(doc(), kText, u"吉田"), 0u);
    EXPECT_EQ(Text(), u"謹賀\r\n吉田家");
    // Forward delete at the caret, and an edit is one undo step.
    ASSERT_EQ(DeleteAtCaret(doc(), kText, true), 0u);
    EXPECT_EQ(Text(), u"謹賀\r\n吉田");
    ASSERT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_EQ(Text(), u"謹賀\r\n吉田家");
}

}  // namespace
}  // namespace qn::pcx::text
