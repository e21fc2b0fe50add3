#pragma once
// A print target that records every page as an enhanced metafile, for
// looking at what the engine printed without a printer. The pages stay with
// the job record after the engine lets the target go.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/win/PrintTarget.h"

namespace qn::pcx {

struct MetafileJob {
    MetafileJob() = default;
    ~MetafileJob();
    MetafileJob(const MetafileJob&) = delete;
    MetafileJob& operator=(const MetafileJob&) = delete;

    std::wstring title;
    std::vector<HENHMETAFILE> pages;
    int jobsStarted = 0;
    int jobsEnded = 0;
    int jobsAborted = 0;
    // The page (0-based) whose end fails, as when the printer goes away.
    int failingPage = -1;
    // The job's end fails, as when the spool disk fills up.
    bool endFails = false;
};

class MetafilePrintTarget final : public PrintTarget {
public:
    // Pages of width x height (0.01 mm) recorded against the screen, with
    // a pretended unprintable border of offsetX, offsetY device pixels.
    MetafilePrintTarget(std::shared_ptr<MetafileJob> job, std::int32_t width, std::int32_t height, int offsetX = 0,
                        int offsetY = 0);
    ~MetafilePrintTarget() override;

    PrintDevice Device() const override { return device_; }
    bool StartJob(const std::wstring& title) override;
    HDC StartPage() override;
    bool EndPage() override;
    bool EndJob() override;
    void AbortJob() override;

private:
    std::shared_ptr<MetafileJob> job_;
    RECT frame_;
    PrintDevice device_;
    // One screen device for every page: without it each page would make
    // and drop a display device of its own, which is no cost of printing.
    HDC screen_ = nullptr;
    HDC page_ = nullptr;
};

}  // namespace qn::pcx
