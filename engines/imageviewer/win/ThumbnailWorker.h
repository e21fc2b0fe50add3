#pragma once
// Small pictures of the files a browser lists, made on a thread of their
// own so that a camera's folder of large photos lists at once and its
// pictures come in one by one. Each finished picture is posted to the
// window as `message` with the request's number in wParam and a
// ThumbnailResult* in lParam, which the window takes over (Take).
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qn::iview {

struct ThumbnailResult {
    unsigned generation = 0;
    int index = 0;           // the item's position in the list
    HBITMAP bitmap = nullptr;  // width x height, 32 bits; null: not a picture GDI+ reads
};

class CThumbnailWorker {
public:
    CThumbnailWorker(HWND window, UINT message, int width, int height);
    ~CThumbnailWorker();
    CThumbnailWorker(const CThumbnailWorker&) = delete;
    CThumbnailWorker& operator=(const CThumbnailWorker&) = delete;

    // Forgets what was asked before and makes these (item index, path); the
    // number the results will carry.
    unsigned Request(std::vector<std::pair<int, std::wstring>> files);
    // The result of a posted message, owned by the caller from now on; null
    // when it belongs to an earlier request.
    ThumbnailResult* Take(WPARAM wParam, LPARAM lParam) const;
    // Stops the thread and frees the results still on their way.
    void Stop();

private:
    void Run();

    HWND window_;
    UINT message_;
    int width_, height_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<int, std::wstring>> queue_;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// The picture in path fitted into width x height over the window colour,
// keeping its proportions; null when it cannot be read.
HBITMAP MakeThumbnail(const std::wstring& path, int width, int height);

}  // namespace qn::iview
