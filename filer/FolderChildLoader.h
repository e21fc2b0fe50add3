#pragma once
// Reads the subfolders of one folder at a time on a worker thread of its own
// and posts them to a window, so that expanding a slow or large folder in the
// tree never holds up the dialog. The receiver owns and frees each payload.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace filer {

struct FolderChildrenPayload {
    int folder = -1;
    bool missing = false;  // the folder could not be read
    std::vector<std::wstring> names;  // sorted by name
    std::vector<int> images;          // the system image list's index of each
};

class CFolderChildLoader {
public:
    CFolderChildLoader(HWND target, UINT message) : m_target(target), m_message(message) {}
    ~CFolderChildLoader();
    CFolderChildLoader(const CFolderChildLoader&) = delete;
    CFolderChildLoader& operator=(const CFolderChildLoader&) = delete;

    void Request(int folder, std::wstring path);
    // Ends the worker; nothing is posted afterwards.
    void Stop();
    // Frees every payload still queued for the target.
    void Drain();

private:
    void WorkerLoop();

    HWND m_target;
    UINT m_message;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<int, std::wstring>> m_jobs;
    std::thread m_worker;
    std::atomic<bool> m_quit{false};
};

}  // namespace filer
