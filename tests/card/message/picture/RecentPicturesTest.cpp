// The recent pictures: once each, the newest first, fifty at most, paths
// compared as the file system compares them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/message/picture/RecentPictures.h"

namespace {

// Fills a CRecentPictures list through Add or its constructor and reads it back by position, by
// Find and as a whole; the path comparison is also checked on its own. The tests build their own
// lists, so none depends on another.
TEST(RecentPictures, APathUsedAgainMovesToTheFrontOnce) {
    CRecentPictures recent;
    for (const wchar_t* path : {L"C:\\写真\\年賀状2027.JPG", L"C:\\写真\\初日の出.png", L"D:\\ピクチャ\\家族.bmp"})
        recent.Add(path);
    // This differs from the oldest entry in letter case alone, so that entry moves from index 2 to
    // 0 and keeps the spelling it was first added with.
    recent.Add(L"c:\\写真\\年賀状2027.jpg");
    ASSERT_EQ(recent.Count(), 3);
    EXPECT_EQ(recent.At(0), L"C:\\写真\\年賀状2027.JPG");
    EXPECT_EQ(recent.At(1), L"D:\\ピクチャ\\家族.bmp");
    EXPECT_EQ(recent.At(2), L"C:\\写真\\初日の出.png");
}

TEST(RecentPictures, TheFiftyFirstPictureDropsTheOldest) {
    CRecentPictures recent;
    // After the loop index i holds picture 51 - i: 51 is at 0, 2 is at 49, and 1 has fallen off.
    for (int i = 1; i <= 51; ++i)
        recent.Add(L"C:\\写真\\旅行" + std::to_wstring(i) + L".jpg");
    ASSERT_EQ(recent.Count(), CRecentPictures::kLimit);
    EXPECT_EQ(recent.At(0), L"C:\\写真\\旅行51.jpg");
    EXPECT_EQ(recent.At(49), L"C:\\写真\\旅行2.jpg");
    EXPECT_EQ(recent.Find(L"C:\\写真\\旅行1.jpg"), -1);
    // A listed one used again in a full list drops nothing.
    recent.Add(L"C:\\写真\\旅行2.JPG");
    EXPECT_EQ(recent.Count(), 50);
    EXPECT_EQ(recent.At(0), L"C:\\写真\\旅行2.jpg");
    EXPECT_EQ(recent.At(49), L"C:\\写真\\旅行3.jpg");
}

TEST(RecentPictures, SamePathFoldsLettersButNotKana) {
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
    } cases[] = {
        {L"C:\\写真\\ねんが.jpg", L"C:\\写真\\ネンガ.jpg", false},
        {L"C:\\写真\\ねんが.jpg", L"C:\\写真\\ねんが.jpg", true},
        {L"C:\\写真\\ＡＢＣ.jpg", L"c:\\写真\\ａｂｃ.JPG", true},
        {L"C:\\写真\\ABC.jpg", L"C:\\写真\\ＡＢＣ.jpg", false},
        {L"C:\\Fotos\\Ärger.png", L"c:\\fotos\\ärger.PNG", true},
        {L"C:\\Фото\\Зима.jpg", L"c:\\фото\\зима.jpg", true},
        {L"C:\\写真\\桜.jpg", L"C:\\写真\\桜 .jpg", false},
        {L"C:\\写真\\𠮷野家.jpg", L"c:\\写真\\𠮷野家.JPG", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SamePicturePath(c.a, c.b), c.same) << static_cast<int>(std::wstring(c.a).size());
}

TEST(RecentPictures, StoredListEndsAtTheFirstEmptyEntryAndRemovalClosesTheGap) {
    // Reading stops at the third entry, so c.jpg is never listed.
    CRecentPictures recent({L"C:\\a.jpg", L"C:\\b.jpg", L"", L"C:\\c.jpg"});
    ASSERT_EQ(recent.Count(), 2);
    recent.Add(L"C:\\d.jpg");
    // The list is d, a, b here, so index 1 takes out a.
    EXPECT_TRUE(recent.RemoveAt(1));
    EXPECT_EQ(recent.Paths(), (std::vector<std::wstring>{L"C:\\d.jpg", L"C:\\b.jpg"}));
    EXPECT_FALSE(recent.RemoveAt(2));
    EXPECT_FALSE(recent.RemoveAt(-1));
    recent.Add(L"");
    EXPECT_EQ(recent.Count(), 2) << "an empty path is not a picture";
    // The constructor cuts 60 entries to 50 but keeps duplicates, which Add would have merged.
    std::vector<std::wstring> many(60, L"C:\\x.jpg");
    EXPECT_EQ(CRecentPictures(many).Count(), 50);
}

}  // namespace
