// What the file dialogs remember: the name history and the stored record.
#include <gtest/gtest.h>

#include "filer/core/DialogStateRecord.h"
#include "filer/core/NameHistory.h"

namespace {

TEST(NameHistory, NewestFirstNoDuplicatesAtMostNine)
{
    std::vector<std::u16string> history;
    filer::PushNameHistory(history, u"");
    EXPECT_TRUE(history.empty());
    const char16_t* names[] = {u"一.pco", u"二.pco", u"三.pco", u"四.pco", u"五.pco",
                               u"六.pco", u"七.pco", u"八.pco", u"九.pco"};
    for (const char16_t* n : names)
        filer::PushNameHistory(history, n);
    ASSERT_EQ(history.size(), 9u);
    EXPECT_EQ(history.front(), u"九.pco");
    filer::PushNameHistory(history, u"三.pco");  // moves up, nothing dropped
    EXPECT_EQ(history.size(), 9u);
    EXPECT_EQ(history[0], u"三.pco");
    EXPECT_EQ(history.back(), u"一.pco");
    filer::PushNameHistory(history, u"十.pco");  // the oldest goes
    EXPECT_EQ(history.size(), 9u);
    EXPECT_EQ(history[0], u"十.pco");
    EXPECT_EQ(history.back(), u"二.pco");
    filer::PushNameHistory(history, u"C:\\年賀状\\");
    filer::PushNameHistory(history, u"C:\\年賀状");  // the same folder
    EXPECT_EQ(history[0], u"C:\\年賀状");
    EXPECT_NE(history[1], u"C:\\年賀状\\");
}

filer::DialogState Sample()
{
    filer::DialogState s;
    s.folder = u"C:\\年賀状\\𠮷野";
    s.treeShown = 1;
    s.viewMode = 2;
    s.names = {u"三重県.pco", u"ｿﾌﾄ.csv"};
    s.typeText = u"おもてファイル (*.pco)";
    s.left = 10, s.top = -20, s.width = 640, s.height = 480;
    s.menuShown = 1, s.statusShown = 0, s.searchShown = 1;
    s.location = {1, 2, 3};
    return s;
}

TEST(DialogStateRecord, RoundTripAndMask)
{
    const filer::DialogState s = Sample();
    const std::vector<std::uint8_t> bytes = filer::WriteDialogState(s);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, int(bytes.size()) - 2);
    filer::DialogState all;
    ASSERT_TRUE(filer::ReadDialogState(bytes.data(), bytes.size(), filer::kStateAll, all));
    EXPECT_EQ(all.folder, s.folder);
    EXPECT_EQ(all.names, s.names);
    EXPECT_EQ(all.typeText, s.typeText);
    EXPECT_EQ(all.top, -20);
    EXPECT_EQ(all.viewMode, 2);
    EXPECT_EQ(all.statusShown, 0u);
    EXPECT_EQ(all.location, s.location);
    // Mask 0x982: tree, bars and location only; the size stays.
    filer::DialogState part;
    ASSERT_TRUE(filer::ReadDialogState(bytes.data(), bytes.size(), 0x982, part));
    EXPECT_EQ(part.treeShown, 1);
    EXPECT_EQ(part.menuShown, 1u);
    EXPECT_EQ(part.location, s.location);
    EXPECT_EQ(part.width, -1);
    EXPECT_TRUE(part.names.empty());
}

TEST(DialogStateRecord, DamagedRecordsChangeNothing)
{
    const std::vector<std::uint8_t> bytes = filer::WriteDialogState(Sample());
    filer::DialogState kept;
    kept.folder = u"前の場所";
    EXPECT_FALSE(filer::ReadDialogState(bytes.data(), 95, filer::kStateAll, kept));
    for (std::size_t cut = 96; cut < bytes.size(); cut += 7)
        EXPECT_FALSE(filer::ReadDialogState(bytes.data(), cut, filer::kStateAll, kept)) << cut;
    std::vector<std::uint8_t> unknown = bytes;
    unknown[2] = 9;
    EXPECT_FALSE(filer::ReadDialogState(unknown.data(), unknown.size(), filer::kStateAll, kept));
    EXPECT_EQ(kept.folder, u"前の場所");
}

TEST(DialogStateRecord, VersionOneLeavesTheLaterItems)
{
    std::vector<std::uint8_t> bytes = filer::WriteDialogState(Sample());
    bytes[2] = 1;  // a reader of version 1 stops after the window rectangle
    filer::DialogState s;
    ASSERT_TRUE(filer::ReadDialogState(bytes.data(), bytes.size(), filer::kStateAll, s));
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(s.menuShown, 0u);
    EXPECT_EQ(s.statusShown, 1u);
    EXPECT_TRUE(s.location.empty());
}

}  // namespace
