/*
 * Starts a program and tells a sink once when it has finished with a file. Launch creates the
 * process, a thread that waits on its handle, and a thread timer. The wait thread does no more
 * than clear the atomic running_; Poll, run by the timer on the launching thread, chooses between
 * window, process and file tests and then either sets the timer again or calls the sink. Timer
 * callbacks carry no object pointer, so a shared map leads from the timer id to its watcher.
 */
#include "services/commands/ProcessWatcher.h"

#include <map>

#include "services/commands/ProgramLauncher.h"

namespace {

constexpr UINT kFirstPoll = 500, kNextPoll = 50;
// A program that never waits for input (a console tool) would otherwise
// hold the window still for good.
constexpr DWORD kIdleWait = 10000;

// Timer ids of the thread timers to their watchers; touched only on the
// user-interface thread.
std::map<UINT_PTR, CProcessWatcher*>& Watchers() {
    static std::map<UINT_PTR, CProcessWatcher*> watchers;
    return watchers;
}

bool ToolWindowExists(const std::wstring& windowClass) {
    return ::FindWindowW(windowClass.c_str(), nullptr) != nullptr;
}

}  // namespace

std::optional<std::int64_t> GetFileWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    ULARGE_INTEGER time{};
    time.LowPart = data.ftLastWriteTime.dwLowDateTime;
    time.HighPart = data.ftLastWriteTime.dwHighDateTime;
    // File times count 100-nanosecond ticks: 25,000,000 of them give 2, the fraction is dropped.
    return static_cast<std::int64_t>(time.QuadPart / 10'000'000);
}

bool CProcessWatcher::IsFileUnlocked(const std::wstring& path) {
    // Sharing for reading only makes the open fail while another handle has write access. A
    // missing file gives false too.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

CProcessWatcher::~CProcessWatcher() {
    // The thread must be gone before the process handle is closed, since it waits on that handle
    // and writes running_.
    StopPolling();
    EndWaitThread();
    if (process_)
        ::CloseHandle(process_);
}

bool CProcessWatcher::Launch(const std::wstring& program, std::span<const std::wstring> arguments,
                             const std::wstring& watchedFile, CProcessDoneSink* sink, bool noChangeWait) {
    sink_ = sink;
    file_ = watchedFile;
    HANDLE process = LaunchProgram(program, arguments);
    if (!process)
        return false;
    noChangeWait_ = noChangeWait;
    running_ = 1;
    firstPoll_ = true;
    followingProgram_ = true;
    // Poll takes the file's appearance as the end only when it was missing here; one that already
    // existed proves nothing by being there.
    fileExisted_ = GetFileWriteTime(file_).has_value();
    process_ = process;
    ::WaitForInputIdle(process_, kIdleWait);
    // Without a sink no thread or timer is started; the process handle is still kept until the
    // watcher is destroyed.
    if (!sink_)
        return true;
    if (!windowClass_.empty())
        if (HWND tool = ::FindWindowW(windowClass_.c_str(), nullptr); tool && tool != ::GetForegroundWindow())
            ::SetForegroundWindow(tool);
    StartWaitThread();
    StartPolling();
    return true;
}

DWORD WINAPI CProcessWatcher::ProcessWaitThread(void* self) {
    auto* watcher = static_cast<CProcessWatcher*>(self);
    const HANDLE handles[2] = {watcher->process_, watcher->stop_};
    // Index 0 is the process. A set stop_ ends the thread without touching running_.
    if (::WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0)
        watcher->running_ = 0;
    return 0;
}

void CProcessWatcher::StartWaitThread() {
    // The process handle stays the watcher's: closed once, when it goes.
    stop_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop_)
        thread_ = ::CreateThread(nullptr, 0, &ProcessWaitThread, this, 0, nullptr);
    if (!thread_ && ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0)
        running_ = 0;
}

void CProcessWatcher::EndWaitThread() {
    if (thread_) {
        ::SetEvent(stop_);
        ::WaitForSingleObject(thread_, INFINITE);
        ::CloseHandle(thread_);
        thread_ = nullptr;
    }
    if (stop_) {
        ::CloseHandle(stop_);
        stop_ = nullptr;
    }
}

void CProcessWatcher::StartPolling() {
    if (timer_)
        return;
    // The program gets 500 ms before the first look, later looks follow after 50 ms. With a null
    // window the system chooses the id, so the returned value is the one to keep.
    timer_ = ::SetTimer(nullptr, 0, firstPoll_ ? kFirstPoll : kNextPoll, &OnWatchTimer);
    if (timer_)
        Watchers()[timer_] = this;
}

void CProcessWatcher::StopPolling() {
    if (!timer_)
        return;
    ::KillTimer(nullptr, timer_);
    Watchers().erase(timer_);
    timer_ = 0;
}

void CALLBACK CProcessWatcher::OnWatchTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer message still queued after KillTimer finds no entry here and is dropped, so it
    // cannot reach a destroyed watcher.
    const auto found = Watchers().find(id);
    if (found != Watchers().end())
        found->second->Poll();
}

void CProcessWatcher::Poll() {
    // Stopped first, so that a modal loop run by the sink cannot enter Poll again; the paths that
    // go on waiting set the timer anew.
    StopPolling();
    if (!windowClass_.empty()) {
        // With a window class the windows alone decide, and what the wait thread stored is
        // overwritten.
        running_ = ToolWindowExists(windowClass_) ? 1 : 0;
    } else if (firstPoll_) {
        firstPoll_ = false;
        if (running_) {
            StartPolling();
            return;
        }
        // Ended at once: it may have handed the file to an instance already
        // running; from now on the file is what is followed.
        if (!noChangeWait_)
            if (const auto time = GetFileWriteTime(file_)) {
                // The time at this first look is what later looks compare with. With no file to
                // read a time from, running_ stays 0 and the sink is told now.
                fileTime_ = *time;
                followingProgram_ = false;
                running_ = 1;
            }
    } else if (!followingProgram_) {
        const auto time = GetFileWriteTime(file_);
        // A new time is not enough: the writer may still have the file open, so the look is
        // repeated until it is unlocked.
        if (time && *time != fileTime_ && IsFileUnlocked(file_))
            running_ = 0;
    } else if (!fileExisted_ && GetFileWriteTime(file_) && IsFileUnlocked(file_)) {
        // The result has been written; the program may stay open.
        running_ = 0;
    }
    if (running_) {
        StartPolling();
    } else if (CProcessDoneSink* sink = sink_) {
        // Cleared before the call so the end is told once; no member is touched after the call,
        // even if the sink destroys the watcher.
        sink_ = nullptr;
        sink->OnProcessDone();
    }
}
