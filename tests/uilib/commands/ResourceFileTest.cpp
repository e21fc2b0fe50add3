/*
 * Checks a writer for small modules that carry resources but no code, and the key assignment store
 * that saves into such modules. An update needs a file that already exists: BeginUpdate opens it,
 * WriteResource adds or removes resources, and EndUpdate puts the result on disk. What was written
 * is then read back as raw header fields, through the class's own reader and through the Windows
 * resource functions, so the class cannot merely agree with itself. The later tests carry key
 * assignments through a saved file into a second frame. The failure hook is static state shared by
 * the tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "CommandTestSupport.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "uilib/commands/QxResourceFile.h"
#include "uilib/base/QxResourceModuleList.h"
#include "misc/core/ByteStream.h"

namespace {
std::uint32_t Get32(const std::string& b, std::size_t at) {
    return qn::misc::ReadLe32(reinterpret_cast<const std::uint8_t*>(b.data()) + at);
}
std::size_t FileCount(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

class ResourceFileTest : public ::testing::Test {
protected:
    // The hook is static, and a failed ASSERT can leave a test early, so it is cleared here;
    // otherwise FailAt would go on failing writes in the tests that follow.
    void TearDown() override { CQxResourceFile::SetFailureHook(nullptr); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    pctest::TempDir dir;
};
}  // namespace

TEST_F(ResourceFileTest, ANewModuleWithOneResource) {
    std::string path = Path("custom.dll");
    ASSERT_TRUE(CQxResourceFile::CreateFile(path.c_str(), 0x10000000));
    EXPECT_EQ(1536u, pctest::ReadFileBytes(path).size()) << "headers, .rsrc and .reloc, 512 bytes each";
    CQxResourceFile file;
    ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
    const char data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(file.WriteResource(MAKEINTRESOURCEA(31751), MAKEINTRESOURCEA(108), 1041, data, sizeof data));
    // The root directory is there from the start, so it is missing from this sum: two new
    // directories of 16 bytes, three entries of 8, one data entry of 16 and 10 unpadded data bytes
    // give 82.
    EXPECT_EQ(2 * (16 + 8) + 8 + 16 + 10, file.GetSizeDelta()) << "type and name directories, language entry, data";
    ASSERT_TRUE(file.EndUpdate(FALSE));

    std::string bytes = pctest::ReadFileBytes(path);
    std::uint32_t pe = Get32(bytes, 0x3C);
    // The section table follows the signature and file header (4 + 20 bytes) and the 224-byte
    // optional header of a 32-bit module. Section headers are 40 bytes long, with the virtual size
    // at offset 8, the raw size at 16 and the file position of the raw data at 20.
    std::size_t section = pe + 24 + 224;
    EXPECT_EQ(".rsrc", bytes.substr(section, 5));
    // These are the 82 bytes of the delta plus the 16-byte root directory and 2 bytes that pad the
    // data from 10 to 12, 100 in all. The raw size below is that rounded up to 512.
    EXPECT_EQ(3u * 24 + 16 + 12, Get32(bytes, section + 8)) << "three directories, one data entry, padded data";
    EXPECT_EQ(512u, Get32(bytes, section + 16));
    EXPECT_EQ(".reloc", bytes.substr(section + 40, 6));
    EXPECT_EQ(1024u, Get32(bytes, section + 40 + 20));

    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(31751), MAKEINTRESOURCEW(108), 1041);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(10u, SizeofResource(module, found));
    EXPECT_EQ(0, std::memcmp(data, LockResource(LoadResource(module, found)), 10));
    FreeLibrary(module);
}

TEST_F(ResourceFileTest, NamesSortAndMatchWithoutRegardToCase) {
    // The first differing letter decides before the length does, so ABD comes after the longer
    // ABCD; without a difference the shorter name comes first. The comparison is exact, so
    // CompareKeys has to give -1, 0 or 1 here, not just the right sign.
    struct Case { const wchar_t* a; const wchar_t* b; int order; } cases[] = {
        {L"ABC", L"ABCD", -1}, {L"abc", L"ABC", 0}, {L"ABD", L"ABCD", 1}, {L"Z", L"", 1}};
    for (const Case& c : cases) {
        CQxResourceFile::Key a{false, 0, c.a}, b{false, 0, c.b};
        EXPECT_EQ(c.order, CQxResourceFile::CompareKeys(a, b)) << c.a << " " << c.b;
    }
    CQxResourceFile::Key name{false, 0, L"A"}, id{true, 1, L""};
    EXPECT_LT(CQxResourceFile::CompareKeys(name, id), 0) << "names before ids";

    std::string path = Path("names.dll");
    ASSERT_TRUE(CQxResourceFile::CreateFile(path.c_str(), 0x10000000));
    CQxResourceFile file;
    ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
    // The two names go in out of order, abcd before abc. A resource directory needs its names in
    // ascending order, so the lookups below depend on the writer having sorted them.
    ASSERT_TRUE(file.WriteResource("LAYOUT", "abcd", 1041, "4", 1));
    ASSERT_TRUE(file.WriteResource("LAYOUT", "abc", 1041, "3", 1));
    ASSERT_TRUE(file.EndUpdate(FALSE));
    ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
    const void* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(file.ReadResource("layout", "ABC", 1041, &data, &size));
    EXPECT_EQ('3', *static_cast<const char*>(data));
    EXPECT_FALSE(file.ReadResource("layout", "ABC", 1033, &data, &size));
    // The error tells how far the lookup got: type first, then name, then language. It has to be
    // read straight after the failed call, before another call can replace it.
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND), GetLastError());
    EXPECT_FALSE(file.ReadResource("layout", "AB", 1041, &data, &size));
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
    EXPECT_FALSE(file.ReadResource("other", "ABC", 1041, &data, &size));
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND), GetLastError());
    file.Close();
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    EXPECT_NE(nullptr, FindResourceA(module, "abc", "Layout"));
    EXPECT_NE(nullptr, FindResourceA(module, "ABCD", "LAYOUT"));
    FreeLibrary(module);
}

TEST_F(ResourceFileTest, DeletingTheLastResourceKeepsAnEmptyRoot) {
    std::string path = Path("delete.dll");
    ASSERT_TRUE(CQxResourceFile::CreateFile(path.c_str(), 0x10000000));
    CQxResourceFile file;
    ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
    ASSERT_TRUE(file.WriteResource(MAKEINTRESOURCEA(31751), MAKEINTRESOURCEA(108), 1041, "abcd", 4));
    ASSERT_TRUE(file.EndUpdate(FALSE));
    ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
    // Null data with size 0 means delete. Deleting a resource that is not there fails, and the
    // delta checked below shows that the failed call counts for nothing.
    EXPECT_FALSE(file.WriteResource(MAKEINTRESOURCEA(31751), MAKEINTRESOURCEA(109), 1041, nullptr, 0));
    ASSERT_TRUE(file.WriteResource(MAKEINTRESOURCEA(31751), MAKEINTRESOURCEA(108), 1041, nullptr, 0));
    // Removing the last language takes its emptied parents along: the type and name directories
    // with their entries (48), the language entry (8), the data entry (16) and 4 data bytes, so
    // -76.
    EXPECT_EQ(-(2 * 24 + 8 + 16 + 4), file.GetSizeDelta());
    ASSERT_TRUE(file.EndUpdate(FALSE));
    std::string bytes = pctest::ReadFileBytes(path);
    std::vector<CQxResourceFile::Type> tree;
    ASSERT_TRUE(CQxResourceFile::ParseImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), tree,
                                            nullptr, true));
    EXPECT_TRUE(tree.empty());
    std::uint32_t pe = Get32(bytes, 0x3C);
    EXPECT_EQ(16u, Get32(bytes, pe + 24 + 224 + 8)) << "the root directory stays";
}

TEST_F(ResourceFileTest, FilesItCannotRebuildAreRefusedAndLeftAlone) {
    std::string noRsrc = Path("plain.bin");
    std::string bytes(1024, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    pctest::WriteFileBytes(noRsrc, bytes);
    CQxResourceFile file;
    // The MZ mark alone is not enough, since the rest of the file is zero. A refused BeginUpdate
    // has to leave the object closed, because the same object is tried on the next files.
    EXPECT_FALSE(file.BeginUpdate(noRsrc.c_str(), FALSE));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(bytes, pctest::ReadFileBytes(noRsrc));

    // A module with code would lose it when rebuilt.
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string program = Path("program.exe");
    ASSERT_TRUE(CopyFileA(self, program.c_str(), FALSE));
    std::string before = pctest::ReadFileBytes(program);
    EXPECT_FALSE(file.BeginUpdate(program.c_str(), FALSE));
    EXPECT_EQ(before, pctest::ReadFileBytes(program));
    EXPECT_FALSE(file.BeginUpdate(Path("missing.dll").c_str(), FALSE));
}

namespace {
int g_failAt = 0;
// Answers false for the step chosen in g_failAt, which makes the writer fail at that step.
bool FailAt(int step) { return step != g_failAt; }
}  // namespace

TEST_F(ResourceFileTest, AFailedWriteLeavesTheOldFileIntact) {
    std::string path = Path("keep.dll");
    ASSERT_TRUE(CQxResourceFile::CreateFile(path.c_str(), 0x10000000));
    {
        CQxResourceFile file;
        ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
        ASSERT_TRUE(file.WriteResource(MAKEINTRESOURCEA(31751), MAKEINTRESOURCEA(108), 1041, "old", 3));
        ASSERT_TRUE(file.EndUpdate(FALSE));
    }
    const std::string before = pctest::ReadFileBytes(path);
    // Counted after the good save, so a temporary file left behind by a failed one would show up
    // as an extra entry.
    const std::size_t files = FileCount(dir.path());
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        g_failAt = step;
        CQxResourceFile::SetFailureHook(FailAt);
        CQxResourceFile file;
        ASSERT_TRUE(file.BeginUpdate(path.c_str(), FALSE));
        // 5000 bytes outgrow the whole old file, so even a partly written result would show in the
        // comparison. Opening and writing still succeed with the hook set; the failure comes out
        // in EndUpdate.
        std::string big(5000, 'n');
        ASSERT_TRUE(file.WriteResource(MAKEINTRESOURCEA(31751), MAKEINTRESOURCEA(108), 1041, big.data(),
                                       static_cast<DWORD>(big.size())));
        EXPECT_FALSE(file.EndUpdate(FALSE));
        EXPECT_EQ(static_cast<DWORD>(ERROR_WRITE_FAULT), GetLastError());
        EXPECT_EQ(before, pctest::ReadFileBytes(path));
        EXPECT_EQ(files, FileCount(dir.path())) << "no temporary file is left";
        // And CreateFile over an existing file keeps it too.
        EXPECT_FALSE(CQxResourceFile::CreateFile(path.c_str(), 0x10000000));
        EXPECT_EQ(before, pctest::ReadFileBytes(path));
    }
}

TEST_F(ResourceFileTest, SavedKeyAssignmentsRoundTripThroughTheChain) {
    cmdtest::Frame frame;
    std::string path = Path("keys.dll");
    CQxKeyAssignments* store = frame.keys.GetAssignments();
    // The key code holds VK_F2 (0x71) in its low byte and the modifier in the high one; that 2 is
    // the same 2 that RunKey gets below.
    ASSERT_TRUE(store->Assign(frame.keys.FindMap(1001), 0x0271, 10, ID_はがきファイル開く));  // Ctrl+F2 opens a card file
    // No version resource is chosen at this point either, so -1 instead of -99 shows that the
    // missing file is noticed first.
    EXPECT_EQ(-1, store->Save(path.c_str(), 108, 1)) << "the file must exist";
    ASSERT_TRUE(CQxResourceFile::CreateFile(path.c_str(), 0x10000000));
    const std::string empty = pctest::ReadFileBytes(path);
    EXPECT_EQ(-99, store->Save(path.c_str(), 108, 1)) << "no version resource chosen yet";
    EXPECT_EQ(empty, pctest::ReadFileBytes(path));
    frame.keys.SetVersionResource(1);
    ASSERT_EQ(0, store->Save(path.c_str(), 108, 1));

    CQxResourceModuleList chain;
    HMODULE module = chain.Load(path.c_str());
    ASSERT_NE(nullptr, module);
    // Type 16 is RT_VERSION: Save puts a version resource beside the assignments in the same file.
    EXPECT_NE(nullptr, FindResourceExW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), 1041));
    EXPECT_NE(nullptr, FindResourceExW(module, MAKEINTRESOURCEW(31751), MAKEINTRESOURCEW(108), 1041));
    chain.RemoveAll();

    cmdtest::Frame fresh;
    // The key does nothing in a new frame, which proves that the 1 after loading comes from the
    // file and not from the defaults.
    EXPECT_EQ(-1, fresh.keys.RunKey(fresh.sink.hwnd(), VK_F2, 2));
    ASSERT_EQ(0, fresh.keys.LoadAssignments(path.c_str(), 108));
    EXPECT_EQ(1, fresh.keys.RunKey(fresh.sink.hwnd(), VK_F2, 2));
    ASSERT_EQ(1u, fresh.sink.commands.size());
    EXPECT_EQ(static_cast<UINT>(ID_はがきファイル開く), fresh.sink.commands[0].first);
    EXPECT_EQ(1, fresh.keys.RunKey(fresh.sink.hwnd(), VK_F1, 0)) << "the other keys came along";
    EXPECT_EQ(-1, fresh.keys.LoadAssignments(Path("missing.dll").c_str(), 108));
    EXPECT_EQ(1, fresh.keys.RunKey(fresh.sink.hwnd(), VK_F2, 2)) << "a failed load keeps the assignments";
}

TEST_F(ResourceFileTest, SaveDefaultsWritesTheProgramsAssignments) {
    cmdtest::Frame frame;
    frame.keys.SetVersionResource(1);
    std::string path = Path("defaults.dll");
    // Unlike Save, SaveDefaults makes the file itself, as nothing exists at this path yet. It does
    // not make folders, hence the -2 at the end.
    ASSERT_EQ(0, frame.keys.GetAssignments()->SaveDefaults(path.c_str(), 108));
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
    HRSRC saved = FindResourceExW(module, MAKEINTRESOURCEW(31751), MAKEINTRESOURCEW(108), 1041);
    ASSERT_NE(nullptr, saved);
    std::string original = cmdtest::ResourceBytes(CQxKeyTable::kAssignmentType);
    EXPECT_EQ(original, std::string(static_cast<const char*>(LockResource(LoadResource(module, saved))),
                                    SizeofResource(module, saved)));
    FreeLibrary(module);
    EXPECT_EQ(-2, frame.keys.GetAssignments()->SaveDefaults(Path("no-folder\\defaults.dll").c_str(), 108));
}
