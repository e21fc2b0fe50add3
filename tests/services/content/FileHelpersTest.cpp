// File helpers: extension rules, unique names, the block writer and the export
// of a global memory block to the work folder.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/content/FileHelpers.h"
#include "common/TestSupport.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"

namespace fs = std::filesystem;

namespace {

// Reads back what the helpers wrote, so the tests can compare bytes on disk as well as return
// values. The tests go from the naming rules and the block writer to ExportToTempFile, where
// naming and writing meet: TestExporter supplies the memory block, base name, extension and
// folder, and the export returns the path it wrote or an empty string. SetupFolder stands apart
// and works on the settings store.
std::string ReadAll(const fs::path& path) {
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileHelpersTest, ExtensionRules) {
    struct Case {
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* normalized;
    };
    // GetExtensionOfName keeps the letter case and gives an empty string for a name without a dot
    // or with nothing after it. NormalizeExtension turns jpe into jpg in either case but leaves
    // jpeg alone.
    const Case cases[] = {
        {L"photo.JPE", L"JPE", L"jpg"}, {L"photo.jpe", L"jpe", L"jpg"}, {L"a.b.png", L"png", L"png"},
        {L"x.jpeg", L"jpeg", L"jpeg"},  {L"noext", L"", L""},           {L"trail.", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.extension, GetExtensionOfName(c.name)) << c.name;
        EXPECT_EQ(c.normalized, NormalizeExtension(GetExtensionOfName(c.name))) << c.name;
    }
    EXPECT_EQ(L"C:\\w\\card.tmp", MakeTempFileName(L"C:\\w", L"card"));
    // A folder that already ends in a backslash must not get a second one.
    EXPECT_EQ(L"C:\\w\\card.tmp", MakeTempFileName(L"C:\\w\\", L"card"));
}

TEST(FileHelpersTest, UniqueNameSkipsExistingFiles) {
    pctest::TempDir temp;
    for (const char* name : {"name.bmp", "name1.bmp"})
        std::ofstream(temp.path() / name) << "x";
    EXPECT_EQ((temp.path() / "name2.bmp").wstring(), MakeUniqueFileName((temp.path() / "name.bmp").wstring()));
    // The number is added even though "other" itself is free, so a caller that wants the plain
    // name has to try it first.
    EXPECT_EQ((temp.path() / "other1").wstring(), MakeUniqueFileName((temp.path() / "other").wstring()));
    // A dot in a folder name is no extension.
    fs::create_directories(temp.path() / "dir.v2");
    EXPECT_EQ((temp.path() / "dir.v2" / "file1").wstring(),
              MakeUniqueFileName((temp.path() / "dir.v2" / "file").wstring()));
}

TEST(FileHelpersTest, WriteBlockCases) {
    pctest::TempDir temp;
    const fs::path target = temp.path() / "out.bin";
    struct Case {
        const char* what;
        std::vector<unsigned char> block;
        std::int64_t size;
        int expected;
        const char* content;  // null: the file is unchanged ("old")
    };
    // A size of -1 means the first four bytes hold the size, low byte first, and the data follows:
    // {2, 0, 0, 0, 'x', 'y', 'z'} writes "xy" and returns 2. A size larger than the bytes
    // available returns -1. A size of zero, or a negative size word, returns 0 and does not
    // truncate the existing file.
    const Case cases[] = {
        {"plain", {'a', 'b', 'c'}, 3, 3, "abc"},
        {"size word first", {2, 0, 0, 0, 'x', 'y', 'z'}, -1, 2, "xy"},
        {"size word past the block", {9, 0, 0, 0, 'x'}, -1, -1, nullptr},
        {"size past the block", {'a'}, 5, -1, nullptr},
        {"zero size", {'a'}, 0, 0, nullptr},
        {"negative size word", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "old";
        EXPECT_EQ(c.expected, WriteGlobalBlockToFile(target.wstring(), c.block.data(), c.size, c.block.size()));
        EXPECT_EQ(c.content ? c.content : "old", ReadAll(target));
        // No ".part" file may be left beside the target, whether the write succeeded or not.
        EXPECT_FALSE(fs::exists(target.string() + ".part"));
    }
}

class TestExporter : public CTempFileExporter {
public:
    fs::path folder;
    std::wstring base = L"name";
    // Holds a whole file name, since the export takes only the part after the last dot.
    std::wstring extension = L"picture.bmp";
    std::string data = "BMdata";
    bool keeps = false;
    // Remembers the handle so that a test can ask after the export whether the block still exists.
    HGLOBAL handed = nullptr;
    HGLOBAL GetData(void*, LPARAM) override {
        if (data.empty())
            return nullptr;
        // A movable block has a handle, not an address, so it must be locked before the bytes are
        // copied in.
        handed = ::GlobalAlloc(GMEM_MOVEABLE, data.size());
        std::memcpy(::GlobalLock(handed), data.data(), data.size());
        ::GlobalUnlock(handed);
        return handed;
    }
    std::wstring GetBaseName() override { return base; }
    std::wstring GetExtension(void*, LPARAM) override { return extension; }
    bool KeepsData() override { return keeps; }
    bool GetTempFolder(std::wstring& out) override {
        out = folder.wstring();
        return true;
    }
};

TEST(FileHelpersTest, ExportCases) {
    struct Case {
        const char* what;
        const wchar_t* base;
        const wchar_t* extension;
        const char* expected;  // file name; null: nothing written
    };
    // A free name is used as it is, so "card" with "x.JPE" gives card.jpg; name.bmp and name1.bmp
    // exist, so "name" becomes name2.bmp. A base name with a parent folder or a drive is refused,
    // as is an empty extension.
    const Case cases[] = {
        {"named by base and real extension", L"name", L"c:\\src\\picture.bmp", "name2.bmp"},
        {"JPE becomes jpg", L"card", L"x.JPE", "card.jpg"},
        {"jpeg kept", L"card", L"x.jpeg", "card.jpeg"},
        {"no extension text", L"card", L"", nullptr},
        {"base name leading out", L"..\\escape", L"x.png", nullptr},
        {"base name with a drive", L"C:evil", L"x.png", nullptr},
    };
    // The rows share this folder and their output stays in it, so a further row expecting card.jpg
    // would find that name taken.
    pctest::TempDir temp;
    for (const char* name : {"name.bmp", "name1.bmp"})
        std::ofstream(temp.path() / name) << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestExporter exporter;
        exporter.folder = temp.path();
        exporter.base = c.base;
        exporter.extension = c.extension;
        std::wstring path = ExportToTempFile(exporter, nullptr, 0);
        if (!c.expected) {
            EXPECT_TRUE(path.empty());
            continue;
        }
        EXPECT_EQ((temp.path() / c.expected).wstring(), path);
        EXPECT_EQ("BMdata", ReadAll(path));
    }
}

// The block is freed unless the source keeps it.
TEST(FileHelpersTest, ExportFreesOrKeepsTheBlock) {
    pctest::TempDir temp;
    for (bool keeps : {false, true}) {
        TestExporter exporter;
        exporter.folder = temp.path();
        exporter.keeps = keeps;
        ASSERT_FALSE(ExportToTempFile(exporter, nullptr, 0).empty());
        // GlobalSize returns 0 for a handle that is no longer valid, so a non-zero size shows the
        // block was kept.
        EXPECT_EQ(keeps, ::GlobalSize(exporter.handed) != 0) << keeps;
        // A kept block still belongs to the source, here the test, which has to free it.
        if (keeps)
            ::GlobalFree(exporter.handed);
    }
    // Empty data makes GetData return null, and the export then yields no path.
    TestExporter none;
    none.folder = temp.path();
    none.data.clear();
    EXPECT_TRUE(ExportToTempFile(none, nullptr, 0).empty());
}

TEST(FileHelpersTest, SetupFolder) {
    SettingsTestRoot root;
    CString folder;
    EXPECT_FALSE(GetSetupFolder("PORTACD", folder));
    ASSERT_GE(root.Store().WriteMakerString(qn::misc::Hive::Machine, "Common\\Setup\\Folder", "PORTACD",
                                            "C:\\Program Files\\PORTACD"),
              0);
    ASSERT_TRUE(GetSetupFolder("PORTACD", folder));
    EXPECT_STREQ("C:\\Program Files\\PORTACD", folder);
    // The folder is stored under the product's own name, so the PORTACD entry must not answer for
    // another product.
    EXPECT_FALSE(GetSetupFolder("PTAPTA2", folder));
}

}  // namespace
