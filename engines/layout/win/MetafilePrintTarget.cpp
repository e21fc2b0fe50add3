#include "layout/win/MetafilePrintTarget.h"

#include <cmath>
#include <utility>

namespace qn::pcx {

MetafileJob::~MetafileJob()
{
    for (HENHMETAFILE page : pages)
        DeleteEnhMetaFile(page);
}

MetafilePrintTarget::MetafilePrintTarget(std::shared_ptr<MetafileJob> job, std::int32_t width, std::int32_t height,
                                         int offsetX, int offsetY)
    : job_(std::move(job)), frame_{0, 0, width, height}
{
    screen_ = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    device_.dpiX = GetDeviceCaps(screen_, LOGPIXELSX);
    device_.dpiY = GetDeviceCaps(screen_, LOGPIXELSY);
    device_.offsetX = offsetX;
    device_.offsetY = offsetY;
    device_.sheetWidth = static_cast<int>(std::lround(width * device_.dpiX / 2540.0));
    device_.sheetHeight = static_cast<int>(std::lround(height * device_.dpiY / 2540.0));
    device_.printableWidth = device_.sheetWidth - 2 * offsetX;
    device_.printableHeight = device_.sheetHeight - 2 * offsetY;
}

MetafilePrintTarget::~MetafilePrintTarget()
{
    if (page_)
        DeleteEnhMetaFile(CloseEnhMetaFile(page_));
    if (screen_)
        DeleteDC(screen_);
}

bool MetafilePrintTarget::StartJob(const std::wstring& title)
{
    job_->title = title;
    ++job_->jobsStarted;
    return true;
}

HDC MetafilePrintTarget::StartPage()
{
    if (page_)
        return nullptr;
    page_ = CreateEnhMetaFileW(screen_, nullptr, &frame_, nullptr);
    return page_;
}

bool MetafilePrintTarget::EndPage()
{
    if (!page_)
        return false;
    HENHMETAFILE page = CloseEnhMetaFile(page_);
    page_ = nullptr;
    if (static_cast<int>(job_->pages.size()) == job_->failingPage) {
        DeleteEnhMetaFile(page);
        return false;
    }
    job_->pages.push_back(page);
    return page != nullptr;
}

bool MetafilePrintTarget::EndJob()
{
    ++job_->jobsEnded;
    return !job_->endFails;
}

void MetafilePrintTarget::AbortJob() { ++job_->jobsAborted; }

}  // namespace qn::pcx
