#pragma once
// Following a program started for the user until it has finished with a
// file: its process ends, a window of its class goes away, or, for a program
// that hands the file to an instance already running and ends at once, the
// file changes. The end is told once to a sink on the user-interface thread
// (from a thread timer that a modal loop dispatches).
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class CProcessDoneSink {
public:
    virtual ~CProcessDoneSink() = default;
    virtual void OnProcessDone() = 0;
};

class CProcessWatcher {
public:
    CProcessWatcher() = default;
    ~CProcessWatcher();
    CProcessWatcher(const CProcessWatcher&) = delete;
    CProcessWatcher& operator=(const CProcessWatcher&) = delete;

    // Followed by its top-level windows of this class rather than its process.
    void SetToolWindowClass(std::wstring windowClass) { windowClass_ = std::move(windowClass); }
    // Starts program with arguments (each quoted whole). watchedFile may be
    // empty. Without a sink nothing is followed. noChangeWait: a program that
    // has ended by the first look is finished, the file is not waited for.
    bool Launch(const std::wstring& program, std::span<const std::wstring> arguments, const std::wstring& watchedFile,
                CProcessDoneSink* sink, bool noChangeWait);

    // True when the file can be opened for reading while no one writes it.
    static bool IsFileUnlocked(const std::wstring& path);

private:
    static void CALLBACK OnWatchTimer(HWND, UINT, UINT_PTR id, DWORD);
    static DWORD WINAPI ProcessWaitThread(void* self);
    void StartWaitThread();
    void StartPolling();
    void StopPolling();
    void Poll();
    void EndWaitThread();

    HANDLE process_ = nullptr;
    std::atomic<LONG> running_{0};
    HANDLE thread_ = nullptr;
    HANDLE stop_ = nullptr;  // tells the wait thread to give up
    CProcessDoneSink* sink_ = nullptr;
    bool firstPoll_ = true;
    std::wstring file_;
    std::int64_t fileTime_ = 0;
    bool followingProgram_ = true;  // false: waiting for the file to change
    bool noChangeWait_ = false;
    bool fileExisted_ = false;
    std::wstring windowClass_;
    UINT_PTR timer_ = 0;
};

// The file's last change, in whole seconds; nothing when it does not exist.
std::optional<std::int64_t> GetFileWriteTime(const std::wstring& path);
