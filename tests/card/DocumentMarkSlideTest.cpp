// Closing a card while the list prints per addressee: the records' document
// marks behind the card move down one, those naming it are cleared, the
// other side's marks stay; asked only when a record would change.
#include "card/DocumentMarkSlide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

namespace document_mark_slide {
namespace {

constexpr int kFront = 174, kBack = 175;

std::u16string MarkOf(int rid, int item)
{
    CSprData v;
    ADL_GetRecordItem(rid, 2, item, v);
    return v.ToText().Str();
}

class DocumentMarkSlideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        // 𠮷田 ①, 髙橋 ②, 山﨑 ③, 佐藤 none, 比嘉 ②; backs: 髙橋 ②.
        const char16_t* fronts[] = {u"①", u"②", u"③", u"設定なし", u"②"};
        const char16_t* names[] = {u"𠮷田　三郎", u"髙橋　美咲", u"山﨑　健一", u"佐藤　花子", u"比嘉　翔"};
        for (int i = 0; i < 5; ++i) {
            CSprData values;
            auto& list = values.MakeAssoc();
            list.Insert(qn::spr::Key::Int(14)).SetText(names[i]);
            list.Insert(qn::spr::Key::Int(kFront)).SetText(fronts[i]);
            if (i == 1)
                list.Insert(qn::spr::Key::Int(kBack)).SetText(u"②");
            const int rid = ADL_ChgRecord(0, 2, values, 0);
            ASSERT_GT(rid, 0);
            ids.push_back(rid);
        }
    }
    void TearDown() override { ADL_AppTerm(); }

    std::vector<std::u16string> Marks(int item) const
    {
        std::vector<std::u16string> out;
        for (int rid : ids)
            out.push_back(MarkOf(rid, item));
        return out;
    }

    std::vector<int> ids;
};

TEST_F(DocumentMarkSlideTest, TheMarksBehindAClosedCardMoveDown)
{
    struct Case {
        const char* name;
        int side, ordinal;
        int records;
        std::vector<std::u16string> front, back;
    };
    const Case cases[] = {
        {"front ②: 髙橋 and 比嘉 lose it, 山﨑 becomes ②", 0, 1, 3,
         {u"①", u"設定なし", u"②", u"設定なし", u"設定なし"}, {u"", u"②", u"", u"", u""}},
        {"front ③, the last: only 山﨑", 0, 2, 1, {u"①", u"②", u"設定なし", u"設定なし", u"②"},
         {u"", u"②", u"", u"", u""}},
        {"back ①: 髙橋's back ② becomes ①, the fronts stay", 1, 0, 1, {u"①", u"②", u"③", u"設定なし", u"②"},
         {u"", u"①", u"", u"", u""}},
    };
    for (const Case& c : cases) {
        // Each case on the book as it was.
        TearDown();
        ids.clear();
        SetUp();
        const DocumentMarkSlide slide = PlanDocumentMarkSlide(c.side, c.ordinal);
        EXPECT_EQ(slide.records, c.records) << c.name;
        ASSERT_TRUE(ApplyDocumentMarkSlide(slide)) << c.name;
        std::vector<std::u16string> back = Marks(kBack);
        for (auto& mark : back)
            if (mark == u"設定なし")
                mark.clear();
        EXPECT_EQ(Marks(kFront), c.front) << c.name;
        EXPECT_EQ(back, c.back) << c.name;
    }
}

int g_answer = 0;
int g_asked = 0;
int AnswerSlide(int side)
{
    ++g_asked;
    EXPECT_EQ(side, 0);
    return g_answer;
}

TEST_F(DocumentMarkSlideTest, AskedOnlyWhenARecordWouldChange)
{
    struct Case {
        int ordinal;
        int answer;
        int asked;
        int result;
    };
    // はい slides, いいえ closes as it is, キャンセル keeps the card; a fourth
    // card no record names closes without a question.
    const Case cases[] = {{1, 5, 1, 1}, {1, 6, 1, 0}, {1, 4, 1, -1}, {1, -1, 1, -1}, {3, 5, 0, 0}};
    for (const Case& c : cases) {
        g_answer = c.answer;
        g_asked = 0;
        const DocumentMarkSlide slide = PlanDocumentMarkSlide(0, c.ordinal);
        EXPECT_EQ(ConfirmDocumentMarkSlide(slide, 0, &AnswerSlide), c.result) << c.ordinal << " " << c.answer;
        EXPECT_EQ(g_asked, c.asked) << c.ordinal << " " << c.answer;
    }
}

}  // namespace
}  // namespace document_mark_slide
