// Files on disk, path helpers over Shift-JIS names, the synchronisation object.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "BaseTestText.h"
#include "TestSupport.h"
#include "framework/FwFile.h"
#include "framework/FwPath.h"
#include "framework/FwSyncObject.h"
#include "framework/FwTime.h"

using fwtest::Sjis;
using fwtest::SjisString;

namespace {

// Checks the path helpers, file objects, time values and a lock object, often against what Windows
// itself reports. The path tests are tables: a test body takes one row, calls a helper and
// compares the text. The disk tests share a fixture that owns a temporary folder and builds
// Shift-JIS paths inside it. The time tests set calendar values beside the system's own
// conversions, and the last test takes a named mutex from two threads.
struct FileNameCase {
    const char* label;
    std::u16string_view path;
    std::u16string_view name;
    std::u16string_view title;
};
void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.label; }

class PathParts : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(PathParts, NameAndTitle) {
    const FileNameCase& c = GetParam();
    // The table holds UTF-16 but the helpers take bytes. 表 becomes 95 5C, and its second byte
    // equals a backslash, so a plain byte scan would cut the name there and leave it empty.
    std::string path = Sjis(c.path);
    EXPECT_EQ(std::string(FwGetFileName(path.c_str())), Sjis(c.name));
    EXPECT_EQ(std::string(FwGetFileTitle(path.c_str())), Sjis(c.title));
}

// DriveOnly shows that a colon ends the folder part too, and DotFile that a leading dot starts no
// extension, so the title keeps the whole name.
INSTANTIATE_TEST_SUITE_P(Cases, PathParts, ::testing::Values(
    FileNameCase{"Plain", u"C:\\dir\\card.pcx", u"card.pcx", u"card"},
    FileNameCase{"KanjiWithTrail5C", u"C:\\dir\\表", u"表", u"表"},
    FileNameCase{"FolderWithTrail5C", u"C:\\表示\\能力.qnr", u"能力.qnr", u"能力"},
    FileNameCase{"ForwardSlash", u"a/b/ソ.txt", u"ソ.txt", u"ソ"},
    FileNameCase{"DriveOnly", u"C:file.txt", u"file.txt", u"file"},
    FileNameCase{"DotFile", u"C:\\dir\\.hidden", u".hidden", u".hidden"},
    FileNameCase{"NoFolder", u"名前", u"名前", u"名前"}));

struct AbbreviateCase {
    const char* label;
    const char* path;
    int maxLength;
    BOOL atLeastName;
    const char* expected;
};
void PrintTo(const AbbreviateCase& c, std::ostream* os) { *os << c.label; }

class PathAbbreviate : public ::testing::TestWithParam<AbbreviateCase> {};

TEST_P(PathAbbreviate, ShortensTheMiddle) {
    const AbbreviateCase& c = GetParam();
    EXPECT_STREQ(FwAbbreviatePath(c.path, c.maxLength, c.atLeastName), c.expected);
}

// The limit leaves out the closing null: C:\...\three\file.txt has exactly 21 characters and
// C:\...\file.txt exactly 15. Network keeps the server and share as its root; its result has 24
// characters, and keeping the folder two would need 28 against a limit of 26.
INSTANTIATE_TEST_SUITE_P(Cases, PathAbbreviate, ::testing::Values(
    AbbreviateCase{"Fits", "C:\\a\\b.txt", 20, TRUE, "C:\\a\\b.txt"},
    AbbreviateCase{"DropsMiddleFolders", "C:\\one\\two\\three\\file.txt", 21, TRUE, "C:\\...\\three\\file.txt"},
    AbbreviateCase{"OnlyTheName", "C:\\one\\two\\three\\file.txt", 15, TRUE, "C:\\...\\file.txt"},
    AbbreviateCase{"NameTooLongKept", "C:\\one\\averyveryverylongname.txt", 8, TRUE, "averyveryverylongname.txt"},
    AbbreviateCase{"NameTooLongDropped", "C:\\one\\averyveryverylongname.txt", 8, FALSE, ""},
    AbbreviateCase{"Network", "\\\\server\\share\\one\\two\\f.txt", 26, TRUE, "\\\\server\\share\\...\\f.txt"}));

class Files : public ::testing::Test {
protected:
    CString PathOf(std::u16string_view name) {
        return SjisString(std::u16string(dir.path().u16string()) + u"\\" + std::u16string(name));
    }
    pctest::TempDir dir;
};

TEST_F(Files, JapaneseNamesWriteAndReadBack) {
    CString path = PathOf(u"表示ソ.dat");
    {
        CFwFile file(path, CFwFile::modeCreate | CFwFile::modeWrite);
        file.Write("hello", 5);
        EXPECT_EQ(file.GetFileName(), CString(Sjis(u"表示ソ.dat").c_str()));
        // The reader below asks for shareDenyWrite, which Windows refuses while another handle is
        // open for writing, so the writer must be gone first.
        file.Close();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / std::filesystem::path(u"表示ソ.dat")));
    CFwFile file;
    ASSERT_TRUE(file.Open(path, CFwFile::modeRead | CFwFile::shareDenyWrite));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

TEST_F(Files, ExclusiveShareKeepsOthersOut) {
    CString path = PathOf(u"splash.bmp");
    CFwFile writer(path, CFwFile::modeCreate | CFwFile::modeReadWrite | CFwFile::shareExclusive);
    CFwFile second;
    CFwFileException error;
    // This open asks for no limits of its own, so the refusal comes from the writer, which stays
    // open for the whole test. With an error object passed in, Open returns false and records the
    // cause there.
    EXPECT_FALSE(second.Open(path, CFwFile::modeRead | CFwFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFwFileException::sharingViolation);
}

TEST_F(Files, FailuresCarryTheirCause) {
    CString missing = PathOf(u"missing.txt");
    CFwFile file;
    CFwFileException error;
    EXPECT_FALSE(file.Open(missing, CFwFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFwFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, missing);
    try {
        CFwFile::Remove(missing);
        ADD_FAILURE();
    } catch (CFwFileException* e) {
        EXPECT_EQ(e->m_cause, CFwFileException::fileNotFound);
        e->Delete();
    }
    try {
        CFwFile opened(PathOf(u"nofolder\\x.txt"), CFwFile::modeRead);
        ADD_FAILURE();
    } catch (CFwFileException* e) {
        EXPECT_EQ(e->m_cause, CFwFileException::badPath);
        e->Delete();
    }
}

TEST_F(Files, StatusGivesSizeAndModificationTime) {
    CString path = PathOf(u"status.txt");
    CFwTime before(CFwTime::GetCurrentTime().GetTime() - 2);
    {
        CFwFile file(path, CFwFile::modeCreate | CFwFile::modeWrite);
        file.Write("1234567", 7);
    }
    CFwFileStatus status;
    ASSERT_TRUE(CFwFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 7u);
    EXPECT_GE(status.m_mtime, before);
    EXPECT_LE(status.m_mtime.GetTime(), CFwTime::GetCurrentTime().GetTime() + 2);
    EXPECT_TRUE(FwSamePath(status.m_strFullName, path));
    EXPECT_FALSE(CFwFile::GetStatus(PathOf(u"none"), status));
    CFwFile::Rename(path, PathOf(u"renamed.txt"));
    EXPECT_FALSE(CFwFile::GetStatus(path, status));
    CFwFile::Remove(PathOf(u"renamed.txt"));
}

TEST_F(Files, SamePathIgnoresCaseFormAndShortNames) {
    CString path = PathOf(u"Long File Name.qnr");
    { CFwFile file(path, CFwFile::modeCreate | CFwFile::modeWrite); }
    CString upper = path;
    upper.MakeUpper();
    EXPECT_TRUE(FwSamePath(path, upper));
    EXPECT_FALSE(FwSamePath(path, PathOf(u"Long File Name.qnx")));
    std::wstring wide = path.ToWide();
    wchar_t shortName[MAX_PATH];
    // Needs an existing file, which is why an empty one was created above. Where the volume keeps
    // no short names, the long path comes back and the comparison still holds.
    DWORD n = GetShortPathNameW(wide.c_str(), shortName, MAX_PATH);
    ASSERT_GT(n, 0u);
    EXPECT_TRUE(FwSamePath(path, CString(shortName)));
    // Relative to the current folder.
    wchar_t current[MAX_PATH];
    // The current folder belongs to the whole process, so it is saved here and restored at the
    // end. A failed EXPECT does not leave the test, so the restore is still reached.
    GetCurrentDirectoryW(MAX_PATH, current);
    SetCurrentDirectoryW(dir.path().wstring().c_str());
    EXPECT_TRUE(FwSamePath("long file name.QNR", path));
    CString full;
    EXPECT_TRUE(FwMakeFullPath(full, "x.txt"));
    EXPECT_TRUE(FwSamePath(full, PathOf(u"x.txt")));
    SetCurrentDirectoryW(current);
}

TEST(Time, LocalPartsAndFileTimes) {
    CFwTime t(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(t.GetYear(), 2026);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 2);
    EXPECT_EQ(t.GetHour(), 3);
    EXPECT_EQ(t.GetMinute(), 4);
    EXPECT_EQ(t.GetSecond(), 5);
    EXPECT_EQ(t.GetDayOfWeek(), 6);  // a Friday
    struct tm parts;
    ASSERT_TRUE(t.GetLocalTm(&parts));
    // struct tm counts years from 1900 and both months and days of the year from 0, so 2026 gives
    // 126 and 2 January gives tm_yday 1.
    EXPECT_EQ(parts.tm_year, 126);
    EXPECT_EQ(parts.tm_mon, 0);
    EXPECT_EQ(parts.tm_mday, 2);
    EXPECT_EQ(parts.tm_yday, 1);
    EXPECT_EQ(CFwTime(t.ToFileTime()), t);
    EXPECT_EQ(CFwTime(2026, 1, 3, 3, 4, 5) - t, 86400);
}

// The time zone is read once; each conversion must still agree with the
// system's own for that zone, both ways, summer and winter alike.
TEST(Time, LocalTimesAgreeWithTheSystemsZone) {
    struct Case {
        WORD year, month, day, hour, minute, second;
    };
    // 02:30 on 29 March 2026 does not exist in zones on Central European time, where clocks jump
    // from 2 to 3. The 2038 entry, in a zone nine hours ahead of UTC, is 03:14:08 UTC, one second
    // past what a signed 32-bit time can hold.
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59}, {1999, 12, 31, 23, 59, 59}, {2000, 1, 1, 0, 0, 0},
        {2026, 7, 15, 12, 0, 0},   {2026, 3, 29, 2, 30, 0},    {2038, 1, 19, 12, 14, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour);
        SYSTEMTIME local{};
        local.wYear = c.year;
        local.wMonth = c.month;
        local.wDay = c.day;
        local.wHour = c.hour;
        local.wMinute = c.minute;
        local.wSecond = c.second;
        SYSTEMTIME utc{};
        FILETIME file{};
        ASSERT_TRUE(::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
        ASSERT_TRUE(::SystemTimeToFileTime(&utc, &file));
        const CFwTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t, CFwTime(file));
        SYSTEMTIME back{};
        ASSERT_TRUE(t.GetAsSystemTime(back));
        SYSTEMTIME expected{};
        // Built from utc and not copied from local, because a time skipped by a clock change comes
        // back from Windows as a different local time.
        ASSERT_TRUE(::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &expected));
        const auto parts = [](const SYSTEMTIME& t) {
            return std::tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
        };
        EXPECT_EQ(parts(back), parts(expected));
    }
}

// Adds only creation and release of the mutex. It declares no destructor, so closing m_hObject
// falls to the base class, which the test verifies.
class CTestMutex : public CFwSyncObject {
public:
    explicit CTestMutex(const char* name) : CFwSyncObject(name) {
        // FALSE means the creator does not own the mutex yet. If the name already exists, Windows
        // opens that same mutex, so two objects with one name contend for one lock.
        m_hObject = CreateMutexA(nullptr, FALSE, name);
    }
    BOOL Unlock() override { return ReleaseMutex(m_hObject); }
};

TEST(SyncObject, LocksAndClosesItsHandle) {
    std::string name = pctest::UniqueName("fwbase-mutex");
    HANDLE handle;
    {
        CTestMutex mutex(name.c_str());
        handle = mutex;
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(mutex.Lock(0));
        EXPECT_TRUE(mutex.Unlock());
        bool otherGotIt = false;
        EXPECT_TRUE(mutex.Lock());
        // A mutex lets its owning thread take it again, so only another thread can see the
        // refusal. The zero timeout matters: an endless wait would never return while this thread
        // sits in join.
        std::thread other([&] {
            CTestMutex again(name.c_str());
            otherGotIt = again.Lock(0) != FALSE;
        });
        other.join();
        EXPECT_FALSE(otherGotIt);
        mutex.Unlock();
    }
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(handle, &flags)) << "the destructor closes the handle";
}

}  // namespace
