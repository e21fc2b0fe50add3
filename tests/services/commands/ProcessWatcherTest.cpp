// A program followed until it has finished with a file, with a stand-in
// program steered by its switches: the end of the process, a result file
// written while the program stays open, a file handed to "another instance"
// and changed later, a tool window that goes while its process lives on; a
// program that cannot be started; a wait given up before the end.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "common/WindowTestKit.h"
#include "services/commands/ProcessWatcher.h"

namespace {

namespace fs = std::filesystem;

class CountingSink : public CProcessDoneSink {
public:
    void OnProcessDone() override { ++calls; }
    int calls = 0;
};

std::wstring StandIn() {
    return fs::path(pctest::WindowsPath(pctest::PathFromEnvironment("PC_TOOL_STAND_IN"))).wstring();
}

void Write(const fs::path& file, const char* text) { pctest::WriteFileBytes(file, text); }

// Moves the file's last change on by seconds, as a save that much later.
void ShiftWriteTime(const fs::path& file, int seconds) {
    HANDLE handle = ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    FILETIME time{};
    ::GetFileTime(handle, nullptr, nullptr, &time);
    ULARGE_INTEGER value{};
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    value.QuadPart += static_cast<ULONGLONG>(seconds) * 10'000'000ULL;
    time.dwLowDateTime = value.LowPart;
    time.dwHighDateTime = value.HighPart;
    ::SetFileTime(handle, nullptr, nullptr, &time);
    ::CloseHandle(handle);
}

struct LaunchCase {
    std::vector<std::wstring> arguments;
    bool watchFile;          // the watched file is dir/写真 1.bmp
    bool fileBefore;         // it exists before the start
    bool noChangeWait;
    const wchar_t* windowClass;
};

TEST(ProcessWatcher, TheWaitEndsWhenTheProgramHasFinishedWithTheFile) {
    pctest::TempDir dir;
    const fs::path watched = dir.path() / fs::path(L"写真 1.bmp");
    const fs::path ended = dir.path() / L"ended";
    const fs::path late = dir.path() / L"late";
    const std::wstring endedArg = L"/create=" + ended.wstring(), lateArg = L"/create=" + late.wstring();
    struct Case {
        const char* name;
        LaunchCase run;
    };
    const Case cases[] = {
        // The usual editor: the user works, saves and closes it.
        {"process ends", {{L"/wait=2500", endedArg}, true, true, false, nullptr}},
        // The maker's tool ending at once: finished at the first look.
        {"no change awaited", {{endedArg}, true, true, true, nullptr}},
        // A new picture written while the program stays open.
        {"result written, program open", {{L"/wait=300", endedArg, L"/create=" + watched.wstring(), L"/wait=6000", lateArg}, true, false, false, nullptr}},
        // Followed by its window: gone while the process lives on.
        {"tool window closed", {{L"/window=qn:StandInToolClass", L"/wait=1500", endedArg, L"/close", L"/wait=6000", lateArg}, false, false, false, L"qn:StandInToolClass"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code error;
        fs::remove(watched, error);
        fs::remove(ended, error);
        fs::remove(late, error);
        if (c.run.fileBefore)
            Write(watched, "BM");
        CountingSink sink;
        CProcessWatcher watcher;
        if (c.run.windowClass)
            watcher.SetToolWindowClass(c.run.windowClass);
        ASSERT_TRUE(watcher.Launch(StandIn(), c.run.arguments, c.run.watchFile ? watched.wstring() : L"", &sink,
                                   c.run.noChangeWait));
        EXPECT_TRUE(pctest::PumpUntil([&] { return sink.calls > 0; }, 20000));
        EXPECT_TRUE(fs::exists(ended)) << "what it did before its end is done";
        EXPECT_FALSE(fs::exists(late)) << "the end is told before the program's own end";
        pctest::PumpFor(300);
        EXPECT_EQ(sink.calls, 1) << "told once";
    }
}

TEST(ProcessWatcher, AFileHandedToAnotherInstanceIsWaitedForUntilItChanges) {
    pctest::TempDir dir;
    const fs::path watched = dir.path() / fs::path(L"イラスト.bmp");
    Write(watched, "BM");
    CountingSink sink;
    CProcessWatcher watcher;
    const std::vector<std::wstring> none;
    ASSERT_TRUE(watcher.Launch(StandIn(), none, watched.wstring(), &sink, false));
    // The program ended at once; the file is what is followed now.
    EXPECT_FALSE(pctest::PumpUntil([&] { return sink.calls > 0; }, 2000));
    // The other instance saves.
    Write(watched, "BM edited");
    ShiftWriteTime(watched, 5);
    EXPECT_TRUE(pctest::PumpUntil([&] { return sink.calls > 0; }, 10000));
}

TEST(ProcessWatcher, AWaitGivenUpOrAProgramNotStartedTellsNothing) {
    pctest::TempDir dir;
    CountingSink sink;
    const std::vector<std::wstring> none;
    {
        CProcessWatcher watcher;
        EXPECT_FALSE(watcher.Launch((dir.path() / L"ない.exe").wstring(), none, L"", &sink, false));
        EXPECT_FALSE(watcher.Launch(L"", none, L"", &sink, false));
    }
    {
        CProcessWatcher watcher;
        const std::vector<std::wstring> slow = {L"/wait=4000"};
        ASSERT_TRUE(watcher.Launch(StandIn(), slow, L"", &sink, false));
        pctest::PumpFor(700);
    }  // released: the watcher goes while the program still runs
    pctest::PumpFor(800);
    EXPECT_EQ(sink.calls, 0);
}

TEST(ProcessWatcher, TheWriteTimeIsInWholeSecondsAndMissingForNoFile) {
    pctest::TempDir dir;
    const fs::path file = dir.path() / fs::path(L"背景.png");
    EXPECT_FALSE(GetFileWriteTime(file.wstring()).has_value());
    EXPECT_FALSE(GetFileWriteTime(dir.path().wstring()).has_value()) << "a folder is no file";
    Write(file, "x");
    const auto first = GetFileWriteTime(file.wstring());
    ASSERT_TRUE(first.has_value());
    ShiftWriteTime(file, 2);
    EXPECT_EQ(*GetFileWriteTime(file.wstring()), *first + 2);
    EXPECT_TRUE(CProcessWatcher::IsFileUnlocked(file.wstring()));
    HANDLE writer = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CProcessWatcher::IsFileUnlocked(file.wstring())) << "still being written";
    ::CloseHandle(writer);
    EXPECT_FALSE(CProcessWatcher::IsFileUnlocked((dir.path() / L"ない.bmp").wstring()));
}

}  // namespace
