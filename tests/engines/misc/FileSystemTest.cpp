// File helpers of the portable core: existence means a file, temporary names
// step past names in use and give up when the folder cannot take a file.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "misc/core/FileSystem.h"

using namespace qn::misc;

namespace {

// A folder listing in memory; names in `full` cannot be created, as in a
// folder that does not exist or is read-only.
class ListedFolder : public IFileSystem {
public:
    std::map<std::u16string, Kind> entries;
    bool full = false;
    int creates = 0;

    Kind Probe(std::u16string_view path) const override
    {
        auto it = entries.find(std::u16string(path));
        return it == entries.end() ? Kind::Missing : it->second;
    }
    CreateResult CreateNewFile(std::u16string_view path) override
    {
        ++creates;
        if (full)
            return CreateResult::Failed;
        if (!entries.emplace(std::u16string(path), Kind::File).second)
            return CreateResult::Exists;
        return CreateResult::Created;
    }
};

TEST(FileExists, OnlyFilesCount)
{
    ListedFolder fs;
    fs.entries[u"C:\\Book\\a.adr"] = IFileSystem::Kind::File;
    fs.entries[u"C:\\Book"] = IFileSystem::Kind::Folder;
    EXPECT_TRUE(FileExists(fs, u"C:\\Book\\a.adr"));
    EXPECT_FALSE(FileExists(fs, u"C:\\Book"));
    EXPECT_FALSE(FileExists(fs, u"C:\\Book\\b.adr"));
    EXPECT_FALSE(FileExists(fs, u""));
}

TEST(MakeTempFileName, CreatesAFreshNameWithThePrefix)
{
    ListedFolder fs;
    fs.entries[u"C:\\Work\\PTA0010.tmp"] = IFileSystem::Kind::File;
    fs.entries[u"C:\\Work\\PTA0011.tmp"] = IFileSystem::Kind::File;
    std::u16string path;
    ASSERT_TRUE(MakeTempFileName(fs, u"C:\\Work", u"PTA", 0x10, path));
    EXPECT_EQ(path, u"C:\\Work\\PTA0012.tmp");
    EXPECT_EQ(fs.Probe(path), IFileSystem::Kind::File);

    // A folder with a final separator and a long prefix (only three characters are used).
    ASSERT_TRUE(MakeTempFileName(fs, u"C:\\Work\\", u"PTAXYZ", 0x1FFFF, path));
    EXPECT_EQ(path, u"C:\\Work\\PTAFFFF.tmp");
    // The number wraps past FFFF to 0001, never 0000.
    ASSERT_TRUE(MakeTempFileName(fs, u"C:\\Work", u"PTA", 0xFFFF, path));
    EXPECT_EQ(path, u"C:\\Work\\PTA0001.tmp");
}

TEST(MakeTempFileName, GivesUpWhenTheFolderTakesNoFile)
{
    ListedFolder fs;
    fs.full = true;
    std::u16string path = u"unchanged";
    EXPECT_FALSE(MakeTempFileName(fs, u"C:\\Missing", u"PTA", 7, path));
    EXPECT_EQ(path, u"unchanged");
    EXPECT_EQ(fs.creates, 1);
}

TEST(ShellWorkingFolder, IsTheFolderOfThePath)
{
    const char16_t* const rows[][2] = {{u"C:\\Docs\\card.pcd", u"C:\\Docs"},
                                       {u"C:\\card.pcd", u"C:\\"},
                                       {u"\\\\server\\share\\a.txt", u"\\\\server\\share"},
                                       {u"D:/x/y.txt", u"D:/x"},
                                       {u"card.pcd", u""}};
    for (const auto& r : rows)
        EXPECT_EQ(ShellWorkingFolder(r[0]), std::u16string(r[1]));
}

}  // namespace
