#include "runtime/win/SprStringOps.h"

#include <gtest/gtest.h>

#include "runtime/core/SprArray.h"

using namespace qn::spr;

TEST(SprStringOps, SetSprStringTextEmptyIsSharedAndAllocatesNothing) {
    CSprString s(u"owned before");
    SetSprStringText(s, u"");
    EXPECT_EQ(s.kind, kStringBorrowed);
    EXPECT_EQ(s.buf, SharedEmptyText());
    SetSprStringText(s, nullptr);
    EXPECT_EQ(s.buf, SharedEmptyText());
    SetSprStringText(s, u"宛名");
    EXPECT_EQ(s.kind, kStringOwned);
    EXPECT_EQ(s.buf->count, 3u);
    EXPECT_EQ(s.View(), u"宛名");
}

TEST(SprStringOps, CopySprStringSharesKindOneAndDuplicatesKindTwo) {
    TextBuf* foreign = MakeTextBuf(u"borrowed");
    CSprString borrowed;
    borrowed.Borrow(foreign);
    CSprString dst;
    CopySprString(dst, borrowed);
    EXPECT_EQ(dst.kind, kStringBorrowed);
    EXPECT_EQ(dst.buf, foreign);
    const CSprString owned(u"own");
    CopySprString(dst, owned);
    EXPECT_EQ(dst.kind, kStringOwned);
    EXPECT_NE(dst.buf, owned.buf);
    dst.Release();
    borrowed.Release();
    FreeText(foreign);
}

TEST(SprStringOps, SprDataToStringDuplicatesTextAndConvertsOthers) {
    CSprData text;
    text.SetText(u"本文");
    CSprString s(u"previous owned");
    SprDataToString(text, s);
    EXPECT_EQ(s.kind, kStringOwned);
    EXPECT_NE(s.buf, text.u.text);
    EXPECT_EQ(s.View(), u"本文");

    CSprData number;
    number.SetLong(-2026);
    SprDataToString(number, s);
    CSprString runtimeText;
    ToText(&number, &runtimeText);
    EXPECT_EQ(s, runtimeText);
    EXPECT_EQ(s.View(), u"-2026");
}

TEST(SprStringOps, StoringIntoListsAndRecordsCopiesAndReleasesTheOldValue) {
    CSprData list;
    CSprData callerText;
    callerText.SetTextRef(u"caller's text");
    ASSERT_EQ(SetSprListItem(list, 2, callerText), 0);
    const CSprData* stored = list.Find(2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->header, kHeaderTextOwned);
    EXPECT_NE(static_cast<const void*>(stored->u.text->text), static_cast<const void*>(callerText.u.chars));

    CSprData replacement(5);
    ASSERT_EQ(SetSprListItem(list, 2, replacement), 0);   // the old owned text is released (ASan: no leak)
    EXPECT_EQ(list.Find(2)->ToInt32(), 5);

    CSprData record;
    const CSprString key(u"ImageFileName");
    CSprData file;
    file.SetText(u"photo.jpg");
    ASSERT_EQ(SetSprRecordItem(record, key.buf, file), 0);
    EXPECT_EQ(record.Find(u"ImageFileName")->TextView(), u"photo.jpg");
    // Storing an element's own value back into it keeps it.
    ASSERT_EQ(SetSprRecordItem(record, key.buf, *record.Find(u"ImageFileName")), 0);
    EXPECT_EQ(record.Find(u"ImageFileName")->TextView(), u"photo.jpg");
}
