/*
 * Makes small pictures on a worker thread and hands them to a window by posted messages. Request
 * replaces the queue and raises generation_; Run pops one file at a time, makes its bitmap outside
 * the lock and posts it under the number of its request. The window passes the message to Take,
 * which keeps results of the newest request and frees the others. mutex_ guards the queue, the
 * number and the stop flag.
 */
#include "imageviewer/win/ThumbnailWorker.h"

#include <algorithm>
#include <memory>

#include <gdiplus.h>

#include "misc/win/GdiPlusStart.h"

namespace qn::iview {

HBITMAP MakeThumbnail(const std::wstring& path, int width, int height)
{
    if (!misc::StartGdiPlus() || width <= 0 || height <= 0)
        return nullptr;
    Gdiplus::Bitmap picture(path.c_str());
    const int pictureWidth = static_cast<int>(picture.GetWidth()), pictureHeight = static_cast<int>(picture.GetHeight());
    if (picture.GetLastStatus() != Gdiplus::Ok || pictureWidth <= 0 || pictureHeight <= 0)
        return nullptr;
    // Fitted inside, never enlarged past its own size.
    const double scale = std::min({1.0, static_cast<double>(width) / pictureWidth, static_cast<double>(height) / pictureHeight});
    // For a 100 x 100 thumbnail, a 1600 x 800 picture gets scale 0.0625 and becomes 100 x 50,
    // drawn 25 down; a 5000 x 10 strip gets 0.02, and its height of 0.2 is raised to 1.
    const int w = std::max(1, static_cast<int>(pictureWidth * scale)), h = std::max(1, static_cast<int>(pictureHeight * scale));
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const Gdiplus::Color background(GetRValue(window), GetGValue(window), GetBValue(window));
    Gdiplus::Bitmap thumbnail(width, height, PixelFormat32bppRGB);
    {
        Gdiplus::Graphics graphics(&thumbnail);
        graphics.Clear(background);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
        if (graphics.DrawImage(&picture, (width - w) / 2, (height - h) / 2, w, h) != Gdiplus::Ok)
            return nullptr;
    }
    HBITMAP bitmap = nullptr;
    return thumbnail.GetHBITMAP(background, &bitmap) == Gdiplus::Ok ? bitmap : nullptr;
}

// thread_ is declared last in the class, so the mutex, queue and flags exist before Run uses them.
CThumbnailWorker::CThumbnailWorker(HWND window, UINT message, int width, int height)
    : window_(window), message_(message), width_(width), height_(height), thread_([this] { Run(); })
{
}

CThumbnailWorker::~CThumbnailWorker() { Stop(); }

unsigned CThumbnailWorker::Request(std::vector<std::pair<int, std::wstring>> files)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    queue_.assign(std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    wake_.notify_one();
    return generation_;
}

ThumbnailResult* CThumbnailWorker::Take(WPARAM wParam, LPARAM lParam) const
{
    auto* result = reinterpret_cast<ThumbnailResult*>(lParam);
    if (!result)
        return nullptr;
    bool current = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A picture being made when Request came is still posted, under the old number; this
        // comparison drops it.
        current = static_cast<unsigned>(wParam) == generation_ && !stopping_;
    }
    if (current)
        return result;
    if (result->bitmap)
        DeleteObject(result->bitmap);
    delete result;
    return nullptr;
}

void CThumbnailWorker::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    // Joined with the lock released, because Run needs it to see stopping_. After the join no new
    // result can be posted behind the loop below.
    if (thread_.joinable())
        thread_.join();
    // What was posted and not yet read is freed here: the window may be gone.
    MSG message;
    while (PeekMessageW(&message, window_, message_, message_, PM_REMOVE))
        if (auto* result = reinterpret_cast<ThumbnailResult*>(message.lParam)) {
            if (result->bitmap)
                DeleteObject(result->bitmap);
            delete result;
        }
}

void CThumbnailWorker::Run()
{
    for (;;) {
        std::pair<int, std::wstring> file;
        unsigned generation = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            file = std::move(queue_.front());
            queue_.pop_front();
            generation = generation_;
        }
        auto result = std::make_unique<ThumbnailResult>();
        result->generation = generation;
        result->index = file.first;
        result->bitmap = MakeThumbnail(file.second, width_, height_);
        // Once posted, the result belongs to the reader of the message. After a failed post it is
        // still ours: the bitmap is deleted by hand, the unique_ptr frees the rest.
        if (PostMessageW(window_, message_, generation, reinterpret_cast<LPARAM>(result.get())))
            result.release();
        else if (result->bitmap)
            DeleteObject(result->bitmap);
    }
}

}  // namespace qn::iview
