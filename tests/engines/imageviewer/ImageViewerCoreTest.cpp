// The picture browsers' portable core: which files a filter lists, the
// order of a listing, and the photo-box store with its file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imageviewer/core/PhotoBoxStore.h"
#include "imageviewer/core/PictureFilter.h"
#include "imageviewer/core/ViewerItems.h"

namespace {

using qn::iview::CPhotoBoxStore;
using qn::iview::CPictureFilter;
using qn::iview::ViewerItem;

// Five patterns separated by semicolons. PNG is left out, which gives the test a picture type that
// must not be listed.
constexpr char16_t kShortList[] = u"*.bmp;*.gif;*.jpg;*.jpe;*.jpeg";

TEST(PictureFilter, ExtensionsMatchWithoutRegardToCase)
{
    // Only the part from the last dot counts: "写真.jpg.txt" is judged by ".txt" and "写真.jpeg~" by
    // ".jpeg~". A name needs something before that dot, so ".bmp" alone is not listed although its
    // extension is.
    const CPictureFilter pictures(kShortList);
    const struct {
        const char16_t* name;
        bool listed;
    } cases[] = {
        {u"年賀状下絵.bmp", true},
        {u"𠮷田家の写真.JPE", true},
        {u"IMG_0001.JPEG", true},
        {u"看板.Gif", true},
        {u"写真.png", false},       // not in the short list
        {u"写真.jpg.txt", false},   // the last extension counts
        {u"写真.jpeg~", false},
        {u"README", false},
        {u".bmp", false},           // a name that is all extension
        {u"末尾.", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(pictures.Matches(cases[i].name), cases[i].listed) << "case " << i;
    // Four ways to ask for all files: an empty filter, "*", "*.*" and the same with blanks around
    // it. README shows that such a filter also lists names without an extension.
    for (const char16_t* everything : {u"", u"*", u"*.*", u" *.* "}) {
        const CPictureFilter all(everything);
        EXPECT_TRUE(all.ListsEverything());
        EXPECT_TRUE(all.Matches(u"README"));
    }
    // Blanks around a pattern are dropped, and the pattern's own case does not matter any more
    // than the file's.
    const CPictureFilter spaced(u" *.PNG ; *.bmp");
    EXPECT_TRUE(spaced.Matches(u"a.png"));
    EXPECT_TRUE(spaced.Matches(u"b.BMP"));
    EXPECT_FALSE(spaced.Matches(u"c.gif"));
}

// Reduces items to their names, so that a wrong order is reported as a readable list.
std::vector<std::u16string> Names(const std::vector<ViewerItem>& items)
{
    std::vector<std::u16string> names;
    for (const ViewerItem& item : items)
        names.push_back(item.name);
    return names;
}

// The missing file has the earliest date (5) and the smallest size (1), so it would come first
// among the files if only the sort key counted. It must still come last in each order.
TEST(ViewerItems, EachSortKeepsFoldersFirstMissingLastAndEqualKeysInOrder)
{
    // name, folder, missing, modified, size
    const std::vector<ViewerItem> listing = {
        {u"b.jpg", u"", false, false, 30, 500},
        {u"𠮷田家の写真", u"", true, false, 10, 0},
        {u"A.bmp", u"", false, false, 20, 900},
        {u"gone.jpg", u"", false, true, 5, 1},
        {u"c.JPG", u"", false, false, 20, 500},
        {u"髙橋", u"", true, false, 40, 0},
    };
    // Sorting by size puts b.jpg and c.JPG, both 500, before A.bmp with 900 and keeps b ahead of c
    // as listed. Both folders have size 0 and stay in listing order too. Code 0 gives the same
    // order as the sort by name.
    const struct {
        int code;
        std::vector<std::u16string> order;
    } cases[] = {
        {qn::iview::kSortName, {u"髙橋", u"𠮷田家の写真", u"A.bmp", u"b.jpg", u"c.JPG", u"gone.jpg"}},
        // equal dates (A.bmp, c.JPG) keep their order
        {qn::iview::kSortDate, {u"𠮷田家の写真", u"髙橋", u"A.bmp", u"c.JPG", u"b.jpg", u"gone.jpg"}},
        {qn::iview::kSortType, {u"𠮷田家の写真", u"髙橋", u"A.bmp", u"b.jpg", u"c.JPG", u"gone.jpg"}},
        {qn::iview::kSortSize, {u"𠮷田家の写真", u"髙橋", u"b.jpg", u"c.JPG", u"A.bmp", u"gone.jpg"}},
        {0, {u"髙橋", u"𠮷田家の写真", u"A.bmp", u"b.jpg", u"c.JPG", u"gone.jpg"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each code: the sort works in place, and a list already sorted would
        // change the order in which equal keys are kept.
        std::vector<ViewerItem> items = listing;
        qn::iview::SortViewerItems(items, c.code);
        EXPECT_EQ(Names(items), c.order) << "sort code " << c.code;
    }
}

TEST(ViewerItems, TheReviewStepsOverFoldersToTheNextFileAndEndsAfterTheLast)
{
    // name, path, folder, missing
    const std::vector<ViewerItem> listing = {
        {u"..", u"C:\\写真", true, false, 0, 0},
        {u"髙橋さんから", u"", true, false, 0, 0},
        {u"三重県四日市市.bmp", u"", false, false, 0, 0},
        {u"正月.JPG", u"", false, false, 0, 0},
        {u"なくなった写真.jpg", u"", false, true, 0, 0},
    };
    // The index of the selected item and the index the review goes to next, where -1 means that
    // nothing follows.
    const struct {
        int selected;
        int next;
    } cases[] = {
        {-1, 2},  // nothing selected: the first file
        {0, 2},   // from "..": the folders are passed over
        {1, 2},
        {2, 3},
        {3, 4},   // a missing photo is a step too: choosing it says it is gone
        {4, -1},  // the last: the end
        {9, -1},  // a selection beyond the list
    };
    for (const auto& c : cases)
        EXPECT_EQ(qn::iview::NextFileIndex(listing, c.selected), c.next) << "from " << c.selected;
    // With no file at all the search must end with -1 and not stay on a folder; the same goes for
    // an empty list.
    const std::vector<ViewerItem> foldersOnly = {listing[0], listing[1]};
    EXPECT_EQ(qn::iview::NextFileIndex(foldersOnly, -1), -1);
    EXPECT_EQ(qn::iview::NextFileIndex({}, -1), -1);
}

TEST(PhotoBoxStore, StartsWithTheDefaultBoxAndKeepsEachPathOncePerBox)
{
    CPhotoBoxStore store;
    ASSERT_EQ(store.Boxes().size(), 1u);
    EXPECT_EQ(store.Boxes()[0].name, u"未分類");
    // AddBox returns the index of the box. The default box holds 0, so the first one added gets 1.
    const int family = store.AddBox(u"𠮷田家");
    EXPECT_EQ(family, 1);
    // A name already in use gives the index of the existing box and adds none; an empty name is
    // refused with -1.
    EXPECT_EQ(store.AddBox(u"𠮷田家"), 1) << "a name is one box";
    EXPECT_EQ(store.AddBox(u""), -1);
    EXPECT_TRUE(store.AddPhoto(family, u"C:\\写真\\𠮷田家の写真\\正月.jpg", 1765000000));
    // Paths are compared without regard to case within one box, so this one differs only in its
    // time and is not added.
    EXPECT_FALSE(store.AddPhoto(family, u"c:\\写真\\𠮷田家の写真\\正月.JPG", 1765000001)) << "the same file";
    EXPECT_TRUE(store.AddPhoto(0, u"C:\\写真\\𠮷田家の写真\\正月.jpg", 1765000002)) << "another box may hold it";
    // There is no box 7; an index out of range is refused like an empty path.
    EXPECT_FALSE(store.AddPhoto(7, u"C:\\a.jpg", 0));
    EXPECT_FALSE(store.AddPhoto(family, u"", 0));
    // Removal ignores case as well. The second call finds nothing left, and the copy in the
    // default box is not affected.
    EXPECT_TRUE(store.RemovePhoto(family, u"C:\\写真\\𠮷田家の写真\\正月.JPG"));
    EXPECT_FALSE(store.RemovePhoto(family, u"C:\\写真\\𠮷田家の写真\\正月.jpg"));
    EXPECT_EQ(store.Boxes()[0].photos.size(), 1u);
}

// Three boxes for the file tests: the default one with one photo, one with two, and an empty one.
// They hold a negative time, a network path, half-width kana and characters that take two UTF-16
// units, so that the round trip covers these too. Index 1 stays valid because new boxes are added
// at the end.
CPhotoBoxStore SampleStore()
{
    CPhotoBoxStore store;
    const int family = store.AddBox(u"𠮷田家");
    store.AddPhoto(family, u"D:\\写真\\𠮷田家の写真\\三郎と富士山.jpg", 1765000000);
    store.AddPhoto(family, u"D:\\写真\\𠮷田家の写真\\ｶﾞｰﾃﾞﾝ～庭.bmp", -5);
    store.AddBox(u"髙橋 一郎");
    store.AddPhoto(0, u"\\\\server\\共有\\四日市市芝田.gif", 42);
    return store;
}

TEST(PhotoBoxStore, FileRoundTripKeepsBoxesPhotosAndTimes)
{
    const CPhotoBoxStore store = SampleStore();
    const auto bytes = store.Serialize();
    const auto back = CPhotoBoxStore::Parse(bytes);
    ASSERT_TRUE(back.has_value());
    // An ASSERT, because the loop below indexes both stores by the same numbers.
    ASSERT_EQ(back->Boxes().size(), 3u);
    for (std::size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(back->Boxes()[b].name, store.Boxes()[b].name);
        ASSERT_EQ(back->Boxes()[b].photos.size(), store.Boxes()[b].photos.size());
        for (std::size_t p = 0; p < store.Boxes()[b].photos.size(); ++p) {
            EXPECT_EQ(back->Boxes()[b].photos[p].path, store.Boxes()[b].photos[p].path);
            EXPECT_EQ(back->Boxes()[b].photos[p].added, store.Boxes()[b].photos[p].added);
        }
    }
    // Writing the parsed store again must give the same bytes, which also catches differences the
    // field checks do not look at.
    EXPECT_EQ(back->Serialize(), bytes);
}

TEST(PhotoBoxStore, DamagedFilesAreRefusedWhole)
{
    const auto bytes = SampleStore().Serialize();
    // Every cut of the file is refused, never half read.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(CPhotoBoxStore::Parse(std::span(bytes.data(), size)).has_value()) << "cut at " << size;
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(CPhotoBoxStore::Parse(longer).has_value()) << "bytes after the end";
    auto wrongVersion = bytes;
    // Byte 4 belongs to the version; a file with another version is refused and not read as far as
    // possible.
    wrongVersion[4] = 2;
    EXPECT_FALSE(CPhotoBoxStore::Parse(wrongVersion).has_value());
    auto hugeCount = bytes;
    // Bytes 8 to 11 are the box count. Set to the largest value they promise far more boxes than
    // the file holds, and Parse has to refuse that.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xFF;
    EXPECT_FALSE(CPhotoBoxStore::Parse(hugeCount).has_value());

    // Two boxes of one name cannot both be meant.
    CPhotoBoxStore twice;
    twice.AddBox(u"家族");
    auto doubled = twice.Serialize();
    doubled[8] = 3;  // box count 3: the last box written again
    // A box without photos is a 4-byte name length, 2 bytes for each UTF-16 unit and a 4-byte
    // photo count. "家族" has two units, so the last box takes 4 + 4 + 4 = 12 bytes.
    const std::size_t lastBox = doubled.size() - (4 + 2 * 2 + 4);
    doubled.insert(doubled.end(), doubled.begin() + static_cast<std::ptrdiff_t>(lastBox), doubled.end());
    EXPECT_FALSE(CPhotoBoxStore::Parse(doubled).has_value());
}

TEST(PhotoBoxStore, AStoreWithoutTheDefaultBoxGetsItBack)
{
    // Written by hand: one box "家族", no photos.
    CPhotoBoxStore store;
    store.AddBox(u"家族");
    auto bytes = store.Serialize();
    // Drop the default box (the first one: name of 3 units, no photos).
    const std::size_t first = 12, firstSize = 4 + 3 * 2 + 4;
    // The boxes start at byte 12, right after the count. The default box takes 4 + 6 + 4 = 14
    // bytes, so bytes 12 to 25 go and the box "家族" moves up to the start.
    bytes.erase(bytes.begin() + first, bytes.begin() + first + firstSize);
    // The count has to drop from 2 to 1 with the erased box, or Parse would look for a second one
    // and refuse the file.
    bytes[8] = 1;
    const auto back = CPhotoBoxStore::Parse(bytes);
    ASSERT_TRUE(back.has_value());
    // Parse puts the default box back at index 0, so the box that was alone in the file is found
    // at index 1.
    ASSERT_EQ(back->Boxes().size(), 2u);
    EXPECT_EQ(back->Boxes()[0].name, u"未分類");
    EXPECT_EQ(back->Boxes()[1].name, u"家族");
}

}  // namespace

namespace {

using qn::iview::BoxChange;

// 未分類, 年賀状2027 (two photos, one also in 未分類), 𠮷田家の写真 (one photo).
CPhotoBoxStore NewYearStore()
{
    // Boxes 1 and 2 follow the default box. One picture is in box 0 and in box 1 with its path in
    // different case, which is what the removal test relies on.
    CPhotoBoxStore store;
    const int cards = store.AddBox(u"年賀状2027");
    store.AddPhoto(cards, u"C:\\写真\\年賀状\\初日の出.jpg", 1790000000);
    store.AddPhoto(cards, u"C:\\写真\\年賀状\\髙橋家.bmp", 1790000001);
    store.AddPhoto(0, u"c:\\写真\\年賀状\\初日の出.JPG", 1790000002);
    const int family = store.AddBox(u"𠮷田家の写真");
    store.AddPhoto(family, u"D:\\𠮷田\\三重県四日市市芝田.jpg", 1790000003);
    return store;
}

std::vector<std::u16string> BoxNames(const CPhotoBoxStore& store)
{
    std::vector<std::u16string> names;
    for (const auto& box : store.Boxes())
        names.push_back(box.name);
    return names;
}

// Counts entries and not files: a picture kept in two boxes counts twice, so NewYearStore gives 4.
std::size_t PhotoCount(const CPhotoBoxStore& store)
{
    std::size_t count = 0;
    for (const auto& box : store.Boxes())
        count += box.photos.size();
    return count;
}

}  // namespace

TEST(PhotoBoxStore, RenamingKeepsEveryPictureAndNeverMergesTwoBoxes)
{
    // Blanks are cut from both ends first, the ideographic space U+3000 included, and the result
    // is then checked. That is why " 未分類" is refused as taken and a name of blanks alone as empty.
    // A box may be given its own name again.
    const struct {
        const char* name;
        int box;
        std::u16string_view entered;
        BoxChange expected;
        std::u16string_view nameAfter;  // the box's name afterwards
    } cases[] = {
        {"plain", 1, u"年賀状2027（送付済）", BoxChange::kDone, u"年賀状2027（送付済）"},
        {"blanks cut", 2, u"\u3000 𠮷田家の写真 2027 \u3000", BoxChange::kDone, u"𠮷田家の写真 2027"},
        {"own name again", 1, u"年賀状2027", BoxChange::kDone, u"年賀状2027"},
        {"another box's name", 1, u"𠮷田家の写真", BoxChange::kNameTaken, u"年賀状2027"},
        {"the default box's name", 2, u" 未分類", BoxChange::kNameTaken, u"𠮷田家の写真"},
        {"only blanks", 1, u"\u3000\u3000", BoxChange::kEmptyName, u"年賀状2027"},
        {"a line break", 1, u"年賀状\r\n2027", BoxChange::kBadName, u"年賀状2027"},
        {"the default box", 0, u"写真", BoxChange::kDefaultBox, u"未分類"},
        {"no such box", 3, u"写真", BoxChange::kNoSuchBox, u""},
    };
    for (const auto& c : cases) {
        // A new store for each case, so that an earlier rename cannot change what counts as taken.
        CPhotoBoxStore store = NewYearStore();
        EXPECT_EQ(store.RenameBox(c.box, c.entered), c.expected) << c.name;
        // The case with box 3 has no name to look at; indexing with it would run past the three
        // boxes.
        if (c.box < 3) {
            EXPECT_EQ(store.Boxes()[static_cast<std::size_t>(c.box)].name, c.nameAfter) << c.name;
        }
        EXPECT_EQ(store.Boxes().size(), 3u) << c.name;
        EXPECT_EQ(PhotoCount(store), 4u) << c.name << ": a rename moves no picture";
    }
    CPhotoBoxStore store = NewYearStore();
    // The longest name allowed is 260 UTF-16 units. A name of 261 is refused and not shortened.
    EXPECT_EQ(store.RenameBox(1, std::u16string(261, u'箱')), BoxChange::kBadName);
    EXPECT_EQ(store.RenameBox(1, std::u16string(260, u'箱')), BoxChange::kDone);
}

TEST(PhotoBoxStore, ARemovedBoxHandsItsPicturesToTheDefaultBox)
{
    CPhotoBoxStore store = NewYearStore();
    int moved = -1;
    // The default box held one picture and gets 髙橋家.bmp, which makes two. Its entry for 初日の出
    // stays, and the second one from the removed box is dropped.
    ASSERT_EQ(store.RemoveBox(1, &moved), BoxChange::kDone);
    EXPECT_EQ(moved, 1) << "初日の出 was in 未分類 already and stays there once";
    EXPECT_EQ(BoxNames(store), (std::vector<std::u16string>{u"未分類", u"𠮷田家の写真"}));
    ASSERT_EQ(store.Boxes()[0].photos.size(), 2u);
    EXPECT_EQ(store.Boxes()[0].photos[1].path, u"C:\\写真\\年賀状\\髙橋家.bmp");
    EXPECT_EQ(store.Boxes()[0].photos[1].added, 1790000001) << "the time it was registered is kept";
    // The boxes behind the removed one move down, so 𠮷田家の写真 is now at index 1 and not 2. Indexes
    // kept from before a removal are no longer valid.
    EXPECT_EQ(store.Boxes()[1].photos.size(), 1u) << "the other box is untouched";

    EXPECT_EQ(store.RemoveBox(0, &moved), BoxChange::kDefaultBox);
    // Index 2 was a box before the removal; now it is one past the end.
    EXPECT_EQ(store.RemoveBox(2, &moved), BoxChange::kNoSuchBox);
    EXPECT_EQ(store.RemoveBox(-1, &moved), BoxChange::kNoSuchBox);
    EXPECT_EQ(store.Boxes().size(), 2u);

    // Written and read back as removed.
    const auto back = CPhotoBoxStore::Parse(store.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(BoxNames(*back), BoxNames(store));
    // Of the four entries three are left, since the double one went with its box.
    EXPECT_EQ(PhotoCount(*back), 3u);
}

TEST(PhotoBoxStore, NewBoxesTakeUnusedNamesOnly)
{
    CPhotoBoxStore store = NewYearStore();
    EXPECT_EQ(store.UnusedBoxName(), u"新しい分類箱");
    int made = -1;
    // UnusedBoxName only proposes a name; MakeBox adds the box and writes its index, here 3
    // because 0 to 2 are in use.
    ASSERT_EQ(store.MakeBox(store.UnusedBoxName(), &made), BoxChange::kDone);
    EXPECT_EQ(made, 3);
    // With the plain name taken, the proposal gets a number, which starts at 2.
    EXPECT_EQ(store.UnusedBoxName(), u"新しい分類箱2");
    // Blanks are cut before the comparison, as in RenameBox. Unlike AddBox, which returns the
    // existing box, MakeBox refuses a name already in use.
    EXPECT_EQ(store.MakeBox(u" 年賀状2027\u3000", &made), BoxChange::kNameTaken);
    EXPECT_EQ(store.MakeBox(u"\u3000", &made), BoxChange::kEmptyName);
    EXPECT_EQ(made, 3) << "a refused box reports no index";
    EXPECT_EQ(store.MakeBox(u"ｶﾞｲﾄﾞの写真", &made), BoxChange::kDone);
    EXPECT_EQ(BoxNames(store).back(), u"ｶﾞｲﾄﾞの写真") << "half-width kana kept as typed";
    // Three boxes at the start and two made; the two refused calls added none.
    EXPECT_EQ(store.Boxes().size(), 5u);
}
