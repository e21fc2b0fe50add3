// The utility library's Win32 layer under Wine: the settings store in the
// real registry, file helpers on real folders, the gradient's global block and
// the resource measures.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "misc/core/Cp932.h"
#include "misc/win/FileFunctions.h"
#include "misc/win/GradientWin.h"
#include "misc/win/ScopedHandle.h"
#include "misc/win/Settings.h"
#include "misc/win/SystemLibrary.h"
#include "misc/win/SystemMeasures.h"

using namespace qn::misc;

namespace {

// Exercises the settings calls, file helpers, gradient renderer, resource measures, handle owners
// and system-function lookup against real Win32 objects. The registry tests share a fixture: they
// write through the library and then look at the registry raw, so a mistake made alike in writing
// and reading can't cancel itself out. Narrow text handed to the library is CP932, made from UTF-8
// literals by Sjis, while W widens ASCII names byte by byte for the raw API. The file and gradient
// tests compare with something obtained separately, such as a folder's known contents or a second
// rendering into a plain buffer.
std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }
std::wstring W(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A per-process store name below the maker's key, removed afterwards.
class RegistryStore : public testing::Test {
protected:
    const std::string name = pctest::UniqueName("MiscTest");
    const std::wstring maker = L"Software\\Corvanta\\";

    // Runs even when an ASSERT ended the test early, so half-finished keys go too. Both hives are
    // cleared because the maker-string test writes to HKEY_LOCAL_MACHINE; a delete that finds
    // nothing fails quietly, as its result is ignored.
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, (maker + W(name)).c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (maker + W(name)).c_str());
    }

    // Reads past the library. RRF_RT_REG_SZ makes a value of another type fail, and text too long
    // for the buffer fails as well, so "<missing>" covers those cases besides an absent value. A
    // non-empty key must begin with a backslash, since it is appended directly to the store name.
    std::wstring RawString(HKEY hive, const std::wstring& key, const wchar_t* value)
    {
        wchar_t buf[256] = {};
        // RegGetValueW counts in bytes, not characters: 256 wide characters are 512.
        DWORD size = sizeof buf;
        if (RegGetValueW(hive, (maker + W(name) + key).c_str(), value, RRF_RT_REG_SZ, nullptr, buf, &size) !=
            ERROR_SUCCESS)
            return L"<missing>";
        return buf;
    }
};

TEST_F(RegistryStore, AStoreWrittenWithFlags0x11ReadsBack)
{
    // Flags 0x11 open a store that isn't there yet and let the handle write. The second open below
    // passes 0, which needs an existing key and gives a read-only handle.
    const std::uint32_t h = OpenUserStore(name.c_str(), 0x11);
    ASSERT_NE(h, 0u);
    const std::string text = Sjis("髙橋～①");
    // The leading zero shows that the bytes travel by count: handled as text, the block would end
    // before its first byte.
    const std::uint8_t block[] = {0, 1, 2, 0xFF};
    EXPECT_EQ(SetUserString(h, "USER\\System\\State", "Name", text.c_str()), kStoreOk);
    EXPECT_EQ(SetUserBinary(h, "USER\\System\\State", "Block", block, sizeof block), kStoreOk);
    EXPECT_EQ(SetUserInt(h, "USER\\System\\State", "Sound", -2), kStoreOk);
    CloseUser(h);

    // The registry holds the text as UTF-16, whatever the process's code page.
    EXPECT_EQ(RawString(HKEY_CURRENT_USER, L"\\USER\\System\\State", L"Name"),
              std::wstring(L"\u9AD9\u6A4B\uFF5E\u2460"));

    const std::uint32_t r = OpenUserStore(name.c_str(), 0);
    ASSERT_NE(r, 0u);
    char buf[32] = {};
    std::uint32_t size = 0;
    // A null buffer asks for the size alone. The four characters take two CP932 bytes each, so
    // with the terminator the answer is 9.
    EXPECT_EQ(GetUserString(r, "USER\\System\\State", "Name", nullptr, &size), kStoreOk);
    EXPECT_EQ(size, text.size() + 1);
    // The size is input and output at once, so it must be set to the buffer's capacity again; the
    // query above left it at the length of the text.
    size = sizeof buf;
    EXPECT_EQ(GetUserString(r, "user\\system\\state", "NAME", buf, &size), kStoreOk);
    EXPECT_EQ(std::string(buf), text);
    std::uint8_t back[8] = {};
    size = sizeof back;
    EXPECT_EQ(GetUserBinary(r, "USER\\System\\State", "Block", back, &size), kStoreOk);
    // The vector spans the size the call returned, not the 8 bytes of room, so a wrong count fails
    // here as well as wrong bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + size), std::vector<std::uint8_t>(block, block + 4));
    std::int32_t n = 0;
    EXPECT_EQ(GetUserInt(r, "USER\\System\\State", "Sound", &n), kStoreOk);
    EXPECT_EQ(n, -2);
    // A null path means the handle's own key.
    EXPECT_EQ(SetUserInt(r, nullptr, "x", 1), kStoreReadOnly);
    CloseUser(r);
}

TEST_F(RegistryStore, FlagOneCreatesTheStoreOnTheFirstWrite)
{
    EXPECT_EQ(OpenUserStore(name.c_str(), 0), 0u);
    const std::uint32_t h = OpenUserStore(name.c_str(), 1);
    ASSERT_NE(h, 0u);
    std::int32_t n = 7;
    // The 7 plays a caller's default: a failed read returns a negative code and must leave the
    // variable alone.
    EXPECT_LT(GetUserInt(h, nullptr, "Missing", &n), 0);
    EXPECT_EQ(n, 7);
    // Neither level of the path exists yet; one write has to make both.
    EXPECT_EQ(SetUserString(h, "Dialogs\\2510", "1", "x"), kStoreOk);
    EXPECT_EQ(RawString(HKEY_CURRENT_USER, L"\\Dialogs\\2510", L"1"), L"x");
    CloseUser(h);
}

TEST_F(RegistryStore, KeysEnumerateAndDelete)
{
    const std::uint32_t h = OpenUserStore(name.c_str(), 0x21);
    ASSERT_NE(h, 0u);
    const std::string kana = Sjis("年賀状");
    // Writing a value is enough to make the sub-key and Layouts above it. The Japanese name checks
    // that key names are converted on the way in and back to CP932 when enumerated.
    for (const std::string& sub : {std::string("One"), std::string("Two"), kana})
        ASSERT_EQ(SetUserInt(h, ("Layouts\\" + sub).c_str(), "Id", 1), kStoreOk);
    EXPECT_EQ(OpenUserKey(h, "Nothing"), 0u);
    const std::uint32_t k = OpenUserKey(h, "Layouts");
    ASSERT_NE(k, 0u);
    std::set<std::string> names;
    char buf[260];
    std::uint32_t index = 0;
    // The call overwrites size with the length of the name, so the loop step restores the full
    // capacity before the next index.
    for (std::uint32_t size = sizeof buf; EnumUserSubKey(k, index, buf, &size) == kStoreOk; size = sizeof buf) {
        names.insert(buf);
        ++index;
    }
    EXPECT_EQ(names, (std::set<std::string>{"One", "Two", kana}));
    CloseUser(k);

    EXPECT_EQ(DeleteUserTree(h, "Layouts\\One"), kStoreOk);
    // Deleting the same key twice is reported as a failure, not passed over.
    EXPECT_LT(DeleteUserTree(h, "Layouts\\One"), 0);
    const std::uint32_t k2 = OpenUserKey(h, "Layouts");
    std::uint32_t size = sizeof buf;
    // Two sub-keys are left, at indexes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(EnumUserSubKey(k2, 2, buf, &size), kStoreMissing);
    CloseUser(k2);
    // An empty path empties the store's key but keeps it.
    EXPECT_EQ(DeleteUserTree(h, nullptr), kStoreOk);
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (maker + W(name)).c_str(), 0, KEY_READ, &raw), ERROR_SUCCESS);
    // Starts at 99 so that a query that fails to fill it in can't pass for an empty key.
    DWORD subKeys = 99;
    RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(raw);
    EXPECT_EQ(subKeys, 0u);
    CloseUser(h);
}

TEST_F(RegistryStore, MakerStringsGoToTheChosenHiveAndMachineStoresReadThem)
{
    // WriteMakerString works without a store handle and takes a path below the maker's key, so the
    // store name has to come first.
    const std::string key = name + "\\FileList";
    EXPECT_EQ(WriteMakerString(HKEY_LOCAL_MACHINE, key.c_str(), "1", "C:\\a.pcd"), kStoreOk);
    EXPECT_EQ(RawString(HKEY_LOCAL_MACHINE, L"\\FileList", L"1"), L"C:\\a.pcd");
    EXPECT_EQ(RawString(HKEY_CURRENT_USER, L"\\FileList", L"1"), L"<missing>");
    EXPECT_LT(WriteMakerString(HKEY_CLASSES_ROOT, key.c_str(), "1", "x"), 0);

    const std::uint32_t m = OpenMachineStore(name.c_str());
    ASSERT_NE(m, 0u);
    const std::uint32_t k = OpenMachineKey(m, "FileList");
    ASSERT_NE(k, 0u);
    char buf[64];
    std::uint32_t size = sizeof buf;
    // k already stands on FileList, so the null path reads the value there.
    EXPECT_EQ(GetMachineString(k, nullptr, "1", buf, &size), kStoreOk);
    EXPECT_EQ(std::string(buf), "C:\\a.pcd");
    size = sizeof buf;
    EXPECT_EQ(EnumMachineSubKey(m, 0, buf, &size), kStoreOk);
    EXPECT_EQ(std::string(buf), "FileList");
    CloseMachine(k);
    CloseMachine(m);
    EXPECT_EQ(OpenMachineStore((name + "\\Nothing").c_str()), 0u);
}

TEST(MiscFiles, ExistenceAttributesAndFind)
{
    pctest::TempDir dir;
    pctest::WriteFileBytes(dir / "a.adr", "x");
    CreateDirectoryW((dir.path() / "Sub").wstring().c_str(), nullptr);
    const std::wstring file = (dir.path() / "a.adr").wstring();
    const std::wstring folder = (dir.path() / "Sub").wstring();
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_TRUE(FileTest(file.c_str()));
    EXPECT_FALSE(FileExists(folder.c_str()));
    EXPECT_FALSE(FileExists((dir.path() / "b.adr").wstring().c_str()));
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_NE(GetAttributes(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(GetAttributes((dir.path() / "b.adr").wstring().c_str()), INVALID_FILE_ATTRIBUTES);

    WIN32_FIND_DATAW data{};
    std::set<std::wstring> found;
    // FindFirst fills data with the first entry itself, which is why the loop inserts before it
    // calls FindNext; testing first would lose that entry.
    const HANDLE find = FindFirst((dir.path() / "*").wstring().c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do
        found.insert(data.cFileName);
    while (FindNext(find, &data));
    FindEnd(find);
    EXPECT_EQ(found, (std::set<std::wstring>{L".", L"..", L"a.adr", L"Sub"}));
    // No match gives INVALID_HANDLE_VALUE, which is not null, and leaves no search to end.
    EXPECT_EQ(FindFirst((dir.path() / "*.none").wstring().c_str(), &data), INVALID_HANDLE_VALUE);
}

TEST(MiscFiles, TempFileNamesAreNewEmptyFilesWithThePrefix)
{
    pctest::TempDir dir;
    std::set<std::wstring> made;
    for (int i = 0; i < 3; ++i) {
        std::wstring path;
        ASSERT_TRUE(MakeTempFileName(dir.path().wstring().c_str(), L"PTA", path));
        // With position 0, rfind can match at the start alone, so a result of 0 means the path
        // begins with the folder and the prefix.
        EXPECT_EQ(path.rfind(dir.path().wstring() + L"\\PTA", 0), 0u) << i;
        EXPECT_TRUE(FileExists(path.c_str()));
        EXPECT_EQ(pctest::ReadFileBytes(path), "");
        made.insert(path);
    }
    // A repeated name would collapse in the set, so three entries prove three different paths.
    EXPECT_EQ(made.size(), 3u);
    std::wstring path = L"unchanged";
    EXPECT_FALSE(MakeTempFileName((dir.path() / "Missing").wstring().c_str(), L"PTA", path));
    EXPECT_EQ(path, L"unchanged");
    EXPECT_EQ(GetShellWorkingFolder(L"C:\\Docs\\card.pcd"), L"C:\\Docs");
}

GradientDesc TwoStops()
{
    GradientDesc d{};
    d.typeMinus1 = 0;
    d.count = 2;
    d.stops[0] = {0, 0, 0x0000FF};
    d.stops[1] = {100, 0, 0xFF0000};
    return d;
}

TEST(MiscGradient, RendersAPackedDibInAGlobalBlock)
{
    const RECT rc{0, 0, 10, 5};
    const GradientDesc d = TwoStops();
    GradientOut out{};
    ASSERT_TRUE(RenderGradient(&rc, &d, &out));
    ASSERT_NE(out.dib, nullptr);
    EXPECT_EQ(GlobalHandle(out.dib), out.dib);  // a fixed block: GlobalHandle gives it back
    const auto* header = static_cast<const BITMAPINFOHEADER*>(out.dib);
    EXPECT_EQ(header->biWidth, 10);
    EXPECT_EQ(header->biHeight, -5);
    EXPECT_EQ(header->biBitCount, 24);
    // Ten pixels of 3 bytes are 30, and DIB rows are padded to a multiple of 4, hence 32.
    EXPECT_EQ(out.rowBytes, 32);

    std::vector<std::uint8_t> expected(GradientRowBytes(10) * 5);
    ASSERT_TRUE(RenderGradient(10, 5, d, expected.data()));
    // A 24-bit DIB without a colour table has its pixels directly behind the header.
    const auto* pixels = static_cast<const std::uint8_t*>(out.dib) + sizeof(BITMAPINFOHEADER);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + expected.size()), expected);

    // Usable as a fill pattern.
    const HBRUSH brush = CreateDIBPatternBrushPt(out.dib, DIB_RGB_COLORS);
    EXPECT_NE(brush, nullptr);
    DeleteObject(brush);
    FreeGradient(&out);
    EXPECT_EQ(out.dib, nullptr);
}

TEST(MiscGradient, FailureAllocatesNothing)
{
    const RECT empty{0, 0, 0, 5};
    GradientDesc d = TwoStops();
    GradientOut out{};
    // A pointer that isn't null beforehand shows that the failing call clears the field; starting
    // from null would prove nothing.
    out.dib = &out;
    EXPECT_FALSE(RenderGradient(&empty, &d, &out));
    EXPECT_EQ(out.dib, nullptr);
    const RECT rc{0, 0, 4, 4};
    d.count = 0;
    EXPECT_FALSE(RenderGradient(&rc, &d, &out));
    EXPECT_EQ(out.dib, nullptr);
    EXPECT_FALSE(RenderGradient(&rc, nullptr, &out));
}

TEST(MiscMeasures, FreeMemoryAndResourcesLookLikeAHealthyProcess)
{
    EXPECT_GE(GetFreeMemory(), 0x500000u);
    // The figure depends on the running process, so a range is checked here; the arithmetic has
    // exact cases in the next test.
    const int free = GetFreeResources(0);
    EXPECT_GE(free, 15);
    EXPECT_LE(free, 100);
}

TEST(MiscMeasures, ResourcePercentUsesTheLargerCount)
{
    struct Row {
        std::uint32_t gdi, user;
        int percent;
    };
    // The larger count is measured against 10000: 1000 leaves 90 percent and 8600 leaves 14. At
    // 50000 the result would be negative, so it stops at 0.
    const Row rows[] = {{0, 0, 100}, {1000, 10, 90}, {10, 8600, 14}, {10000, 0, 0}, {50000, 0, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(FreeResourcePercent(r.gdi, r.user), r.percent) << r.gdi << " " << r.user;
}

}  // namespace

namespace {

// Relies on GetHandleInformation failing for a closed handle. Windows may give a closed handle's
// value to a new object, so ask before creating another handle.
bool IsOpen(HANDLE h)
{
    DWORD flags = 0;
    return ::GetHandleInformation(h, &flags) != FALSE;
}

// The owner closes its handle once: when it goes, when it is given another,
// and never after it gave the handle up or moved it on.
TEST(ScopedHandle, ClosesExactlyOnce)
{
    HANDLE first = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE second = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(first && second);
    {
        UniqueHandle owner(first);
        EXPECT_TRUE(owner);
        owner.Reset(second);
        EXPECT_FALSE(IsOpen(first));
        EXPECT_TRUE(IsOpen(second));
        UniqueHandle moved(std::move(owner));
        // The source is empty after the move, so of the two destructors at the end of the scope
        // one has a handle to close.
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved.Get(), second);
    }
    EXPECT_FALSE(IsOpen(second));

    HANDLE kept = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        UniqueHandle owner(kept);
        // Release hands the event back without closing it, which leaves the closing to the test.
        EXPECT_EQ(owner.Release(), kept);
    }
    EXPECT_TRUE(IsOpen(kept));
    ::CloseHandle(kept);

    // What CreateFile answers on failure owns nothing.
    const UniqueHandle failed(::CreateFileW(L"Z:\\no\\such\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                            nullptr));
    // CreateFileW fails with INVALID_HANDLE_VALUE, which is not null, so the owner has to treat
    // that value as empty too.
    EXPECT_FALSE(failed);
}

TEST(ScopedHandle, RegistryKeyFromAnOutParameter)
{
    UniqueRegistryKey key;
    // Receive gives the API a place to write the key into, so the owner holds it as soon as the
    // call succeeds.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Receive()), ERROR_SUCCESS);
    const HKEY opened = key.Get();
    EXPECT_TRUE(key);
    key.Reset();
    EXPECT_FALSE(key);
    DWORD subkeys = 0;
    // The raw copy must be refused now, which shows that Reset closed the key and didn't merely
    // forget it.
    EXPECT_NE(::RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

// A function of a system library is found once the library is loaded on the
// ask; a missing library or function is no function, not a crash.
TEST(SystemLibrary, FindsAFunctionOfASystemLibraryAndNothingMissing) {
    struct Case {
        const wchar_t* library;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {L"kernel32.dll", "GetTickCount", true},
        {L"comdlg32.dll", "CommDlgExtendedError", true},
        {L"kernel32.dll", "NoSuchFunctionAnywhere", false},
        {L"portacd-no-such-library.dll", "GetTickCount", false},
        {nullptr, "GetTickCount", false},
        {L"kernel32.dll", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(no name)");
        const FARPROC found = SystemProcedure(c.library, c.name);
        ASSERT_EQ(found != nullptr, c.found);
        if (c.found) {
            // GetModuleHandleW loads nothing itself, so an answer here shows that the library is
            // still loaded after the lookup and the pointer still leads into it.
            HMODULE loaded = ::GetModuleHandleW(c.library);
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(found, ::GetProcAddress(loaded, c.name));
        }
    }
}

}  // namespace
