// The card window's two-sided preview: the captions that name each side's
// sheet, which sheet a side shows, and the pictures of an earlier run
// cleared away even when they were left read-only.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "card/BothSidesPreview.h"

namespace {

// Checks the helpers behind the two-sided preview without opening a window: the caption text, the
// choice of sheet, and the names and removal of the temporary pictures. The first two are plain
// tables of inputs and results; the last works on real files in a temporary folder.
TEST(BothSidesPreview, CaptionsNameTheSideAndItsSheet) {
    struct Case {
        int side, position;
        const wchar_t* name;
        const wchar_t* caption;
    };
    // Positions count from zero while the circled numbers start at one, so 2 gives ③. Position -1
    // stands for a side with no sheet.
    const Case cases[] = {
        {0, 0, L"年賀状 髙橋", L"おもて面：①年賀状 髙橋"},
        {1, 2, L"うら面 謹賀新年", L"うら面：③うら面 謹賀新年"},
        {1, -1, L"", L"うら面：<設定なし>"},
        {0, -1, L"", L"おもて面：<設定なし>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BothSidesPreviewCaption(c.side, c.position, c.name), c.caption) << c.side << " " << c.position;
}

TEST(BothSidesPreview, AChoiceBeyondTheLastSheetShowsTheFirst) {
    struct Case {
        int chosen, sheets, shown;
    };
    // A choice from 0 to sheets - 1 stands; others fall back to 0, so 2 of 2 gives 0. With no
    // sheets the result is -1, even for choice 0.
    const Case cases[] = {
        {0, 1, 0}, {1, 2, 1}, {2, 2, 0}, {5, 3, 0}, {-1, 3, 0}, {0, 0, -1}, {3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BothSidesPreviewSheet(c.chosen, c.sheets), c.shown) << c.chosen << " of " << c.sheets;
}

TEST(BothSidesPreview, APictureLeftReadOnlyIsDeletedAndAFolderIsNot) {
    pctest::TempDir dir;
    const std::filesystem::path left = PreviewImagePath(dir.path(), 0);
    EXPECT_EQ(left.filename(), L"omote.tmp");
    EXPECT_EQ(PreviewImagePath(dir.path(), 1).filename(), L"ura.tmp");
    { std::ofstream(left, std::ios::binary) << "PNG"; }
    // Windows refuses to delete a file with this attribute, so DeleteFileForced has to deal with
    // it first.
    ASSERT_TRUE(::SetFileAttributesW(left.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(DeleteFileForced(left));
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(DeleteFileForced(left)) << "nothing there is nothing to delete";
    // The folder bears the second picture's name, so a matching name alone must not get it
    // removed.
    const std::filesystem::path folder = dir.path() / L"ura.tmp";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(DeleteFileForced(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
