#pragma once
// CQxThumbnailQueue: decodes thumbnails on a thread of its own, so that a
// large or broken picture never holds up the window. Each finished picture
// is kept for the window, which is told with a posted message and takes it
// with TakeResults.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controls/list/ThumbnailLoader.h"

class CQxThumbnailQueue {
public:
    struct Result {
        unsigned serial = 0;
        int boxWidth = 0, boxHeight = 0;
        QxThumbnail thumbnail;
    };

    CQxThumbnailQueue(HWND notify, UINT message);
    // Stops the thread after the picture in hand and frees what no one took.
    ~CQxThumbnailQueue();
    CQxThumbnailQueue(const CQxThumbnailQueue&) = delete;
    CQxThumbnailQueue& operator=(const CQxThumbnailQueue&) = delete;

    void Request(unsigned serial, const std::wstring& path, int boxWidth, int boxHeight, COLORREF background);
    // Forgets the requests not yet started (a reset of the list).
    void CancelPending();
    std::vector<Result> TakeResults();

private:
    struct Job {
        unsigned serial;
        std::wstring path;
        int boxWidth, boxHeight;
        COLORREF background;
    };
    void Run();

    HWND m_notify;
    UINT m_message;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Result> m_results;
    bool m_stop = false;
    std::thread m_thread;
};
