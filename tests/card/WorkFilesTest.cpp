// The work copies a companion program edits: named by their kind and the
// picture's extension in the user's work folder, numbered when the name is
// taken, refused for an extension that is no plain one; the backup name a
// paint tool leaves beside its file.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/PictureEditCommands.h"
#include "common/TestSupport.h"
#include "services/content/FileHelpers.h"

namespace {

namespace fs = std::filesystem;

TEST(WorkFiles, AWorkCopyIsNamedByItsKindAndNumberedWhenTaken) {
    std::wstring folder;
    ASSERT_TRUE(GetTempFileBase(folder));
    std::vector<fs::path> made;
    const auto take = [&](const std::wstring& path) {
        pctest::WriteFileBytes(path, "BM");
        made.emplace_back(path);
    };
    for (const wchar_t* name : {L"写真.jpg", L"写真1.jpg", L"写真2.jpg", L"イラスト.bmp", L"背景.PNG"})
        fs::remove(fs::path(folder) / name);

    const std::wstring photo = MakeWorkFile(L"写真", L"jpe");
    EXPECT_EQ(fs::path(photo).filename(), fs::path(L"写真.jpg")) << "jpe is written jpg";
    EXPECT_EQ(fs::path(photo).parent_path(), fs::path(folder).lexically_normal().make_preferred());
    take(photo);
    const std::wstring second = MakeWorkFile(L"写真", L"JPE");
    EXPECT_EQ(fs::path(second).filename(), fs::path(L"写真1.jpg"));
    take(second);
    EXPECT_EQ(fs::path(MakeWorkFile(L"写真", L"jpg")).filename(), fs::path(L"写真2.jpg"));
    EXPECT_EQ(fs::path(MakeWorkFile(L"イラスト", L"bmp")).filename(), fs::path(L"イラスト.bmp"));
    EXPECT_EQ(fs::path(MakeWorkFile(L"背景", L"PNG")).filename(), fs::path(L"背景.PNG"));
    // An extension that would name another folder or file is refused.
    for (const wchar_t* bad : {L"", L"p\\ng", L"png ", L"..", L"jpg:x", L"toolongext"})
        EXPECT_TRUE(MakeWorkFile(L"写真", bad).empty()) << fs::path(bad).string();
    for (const fs::path& file : made)
        fs::remove(file);
}

TEST(WorkFiles, TheBackupNameMarksTheExtensionsFirstLetter) {
    const struct {
        const wchar_t* path;
        const wchar_t* backup;
    } cases[] = {
        {L"C:\\PORTACD\\WORK\\イラスト.bmp", L"C:\\PORTACD\\WORK\\イラスト.$mp"},
        {L"C:\\PORTACD\\WORK\\写真1.jpg", L"C:\\PORTACD\\WORK\\写真1.$pg"},
        {L"C:\\PORTACD\\WORK\\背景.png", L"C:\\PORTACD\\WORK\\背景.$ng"},
        {L"C:\\年賀.2027\\写真", L""},        // the dot is the folder's
        {L"C:\\PORTACD\\WORK\\書道.p", L""},  // too short an extension
        {L"C:\\PORTACD\\WORK\\書道", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupNameOf(c.path), c.backup) << fs::path(c.path).string();
}

}  // namespace
