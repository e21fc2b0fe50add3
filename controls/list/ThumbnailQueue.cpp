/*
 * Passes work between the window and one decoding thread through two containers under a single
 * mutex. Request appends a job and wakes the thread; Run takes jobs in order, decodes with the
 * mutex released, stores the result and posts the message. TakeResults hands over everything
 * gathered so far, and with it the ownership of the bitmaps.
 */
#include "controls/list/ThumbnailQueue.h"

#include <objbase.h>

#include "controls/list/ThumbnailPackFile.h"

// The thread starts within the initialiser list; m_thread is declared last, so the mutex, the
// containers and m_stop exist before Run uses them.
CQxThumbnailQueue::CQxThumbnailQueue(HWND notify, UINT message)
    : m_notify(notify), m_message(message), m_thread([this] { Run(); }) {}

CQxThumbnailQueue::~CQxThumbnailQueue() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
    for (Result& result : m_results)
        if (result.thumbnail.bitmap)
            ::DeleteObject(result.thumbnail.bitmap);
}

void CQxThumbnailQueue::Request(unsigned serial, const std::wstring& path, int boxWidth, int boxHeight,
                                COLORREF background) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back({serial, path, boxWidth, boxHeight, background});
    }
    m_wake.notify_one();
}

void CQxThumbnailQueue::CancelPending() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.clear();
}

std::vector<CQxThumbnailQueue::Result> CQxThumbnailQueue::TakeResults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Result> taken;
    // One call may take several results, so a message posted for one of them can later find
    // nothing.
    taken.swap(m_results);
    return taken;
}

void CQxThumbnailQueue::Run() {
    // Metafile and GIF decoding may use COM.
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Result result{job.serial, job.boxWidth, job.boxHeight, {}};
        try {
            result.thumbnail = LoadThumbnail(job.path, job.boxWidth, job.boxHeight, job.background);
        } catch (...) {
            // An exception leaving the thread function would end the process; the default
            // thumbnail reports result 2 with no bitmap instead.
            result.thumbnail = QxThumbnail{};
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) {
                if (result.thumbnail.bitmap)
                    ::DeleteObject(result.thumbnail.bitmap);
                break;
            }
            m_results.push_back(std::move(result));
        }
        ::PostMessageW(m_notify, m_message, 0, 0);
    }
    ForgetThumbnailPack();
    if (SUCCEEDED(com))
        ::CoUninitialize();
}
