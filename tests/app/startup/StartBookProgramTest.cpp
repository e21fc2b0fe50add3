// A start opens the book the last run used, and says so in the status bar
// while it reads: a user of a 30,000-person book opens it from the menu
// (the bar names the file while it is read), closes the program, and the
// next start reads the same book under "住所録を読込中...".
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

constexpr int kRecords = 30000;

// The status bar's texts in the order they showed, read as another program
// reads them (from the window, never asking the busy thread), until done
// holds or the time is out.
class StatusWatch {
public:
    explicit StatusWatch(DWORD processId) : m_pid(processId) {}

    template <class Done>
    bool WatchUntil(Done done, DWORD timeoutMs) {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < timeoutMs) {
            Read();
            if (done())
                return true;
            ::Sleep(1);
        }
        return false;
    }
    bool Saw(const std::wstring& text) const {
        for (const std::wstring& seen : m_seen)
            if (seen == text)
                return true;
        return false;
    }
    std::wstring Last() const { return m_seen.empty() ? std::wstring() : m_seen.back(); }
    std::string Seen() const {
        std::wstring all;
        for (const std::wstring& seen : m_seen)
            all += L"「" + seen + L"」";
        return running::Utf8(all);
    }
    HWND Frame() const { return m_frame; }

private:
    void Read() {
        if (!m_frame)
            m_frame = pctest::FindProcessWindow(m_pid, "qn:PORTACD");
        if (m_frame && !m_bar)
            m_bar = ::FindWindowExW(m_frame, nullptr, L"qnstatusbar", nullptr);
        if (!m_bar)
            return;
        wchar_t text[256] = {};
        ::GetWindowTextW(m_bar, text, 256);
        if (m_seen.empty() || m_seen.back() != text)
            m_seen.emplace_back(text);
    }
    DWORD m_pid;
    HWND m_frame = nullptr;
    HWND m_bar = nullptr;
    std::vector<std::wstring> m_seen;
};

TEST(StartBookInProgram, TheNextStartReadsTheBookUsedLastAndSaysSo) {
    pctest::TempDir dir;
    const std::wstring name = L"町内会名簿（3万人）.qnr";
    const std::filesystem::path book = dir.path() / name;
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, kRecords));
    const std::wstring title = L"ポルタカード - [" + name + L"]";
    const std::wstring reading = name + L"を読込中...";

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    HWND dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    StatusWatch opening(program.process.Id());
    ASSERT_TRUE(running::AnswerFileDialog(dialog, book.wstring()));
    EXPECT_TRUE(opening.WatchUntil([&] { return running::FrameTitle(program.frame) == title; }, 120000))
        << running::Utf8(running::FrameTitle(program.frame));
    EXPECT_TRUE(opening.Saw(reading)) << opening.Seen();
    // Once read, the bar gives the prompt back.
    EXPECT_TRUE(opening.WatchUntil([&] { return opening.Last().find(L"読込中") == std::wstring::npos; }, 10000))
        << opening.Seen();
    running::Close(program);

    // The next start: the settings are the ones the first run left.
    const std::string exe = running::ProgramPath();
    program.process = pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" " + running::kExitAfterSwitch);
    ASSERT_TRUE(program.process.Started());
    StatusWatch starting(program.process.Id());
    bool shot = false;
    const bool opened = starting.WatchUntil(
        [&] {
            // The window as the user sees it while the book is read.
            if (!shot && starting.Last() == L"住所録を読込中...")
                shot = pctest::SaveScreenshot(pctest::CaptureClient(starting.Frame()), "start-busy-text");
            return starting.Frame() && running::FrameTitle(starting.Frame()) == title;
        },
        120000);
    program.frame = starting.Frame();
    ASSERT_TRUE(opened) << running::Utf8(program.frame ? running::FrameTitle(program.frame) : L"no frame");
    EXPECT_TRUE(starting.Saw(L"住所録を読込中...")) << starting.Seen();
    EXPECT_FALSE(starting.Saw(reading)) << "the start's own text stays up while its book is read: " << starting.Seen();
    EXPECT_TRUE(starting.WatchUntil([&] { return starting.Last().find(L"読込中") == std::wstring::npos; }, 10000))
        << starting.Seen();

    // The list of the last run's mode shows the whole book.
    HWND grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (grid = addressprogram::ListOf(program.frame)) != nullptr; }, 20000));
    ::WaitForInputIdle(program.process.Handle(), 10000);
    HWND bar = ::FindWindowExW(program.frame, nullptr, L"qnstatusbar", nullptr);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "start-last-book"));
    ASSERT_NE(bar, nullptr);
    running::Close(program);
}

}  // namespace
