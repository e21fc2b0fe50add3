// The printer library's C interface over the shared printer and winspool.
#include <new>
#include <string>

#include "printer/Ppm.h"
#include "printer/win/PaperForm.h"
#include "printer/win/SharedPrinter.h"

using namespace qn::printer;

// Owns the device context, with its document started, from PPM_OpenJob to PPM_CloseJob.
struct PpmJob {
    HDC dc = nullptr;
};

namespace {

// Runs the body and turns exceptions into result codes, since none may cross the C interface: lack
// of memory gives 3, others 1100.
template <typename F>
int Guarded(F&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return PPM_NO_MEMORY;
    } catch (...) {
        return PPM_FAILED;
    }
}

}  // namespace

int PPM_API PPM_GetPRMNPrinterInfo(HGLOBAL* devNames, HGLOBAL* devMode)
{
    return Guarded([&]() -> int {
        if (!devNames || !devMode)
            return PPM_FAILED;
        int code = PPM_OK;
        // When there is no choice, code holds the reason and is passed on to the caller.
        const auto choice = CurrentPrinter(code);
        if (!choice)
            return code;
        return ToGlobalBlocks(*choice, devNames, devMode) ? PPM_OK : PPM_NO_MEMORY;
    });
}

int PPM_API PPM_SetPRMNPrinterInfo(HGLOBAL devNames, HGLOBAL devMode)
{
    return Guarded([&]() -> int {
        const auto choice = FromGlobalBlocks(devNames, devMode);
        if (!choice)
            return PPM_FAILED;
        return StoreCurrentPrinter(*choice) ? PPM_OK : PPM_FAILED;
    });
}

int PPM_API PPM_GetPrinterForPaper(std::int32_t width, std::int32_t height, int orientation, HGLOBAL* devNames,
                                   HGLOBAL* devMode)
{
    return Guarded([&]() -> int {
        if (!devNames || !devMode || width <= 0 || height <= 0)
            return PPM_FAILED;
        int code = PPM_OK;
        auto current = CurrentPrinter(code);
        if (!current)
            return code;
        // The bytes are copied whole, so data behind the DEVMODEW structure go along and the
        // current choice stays unchanged.
        std::vector<BYTE> wanted = current->devMode;
        // A 10000 x 14800 paper gets the postcard code; 12000 x 23500, if the driver offers no
        // such paper, becomes a user size of 1200 x 2350 in 0.1 mm.
        ApplyForm(*reinterpret_cast<DEVMODEW*>(wanted.data()),
                  FormForPaper(width, height, DriverPapers(current->device, current->port)), orientation);
        // The driver merges the form in and answers what it will print on.
        auto merged = OpenPrinterChoice(current->device, reinterpret_cast<const DEVMODEW*>(wanted.data()), code);
        if (!merged)
            return code;
        return ToGlobalBlocks(*merged, devNames, devMode) ? PPM_OK : PPM_NO_MEMORY;
    });
}

int PPM_API PPM_OpenJob(const PPM_JOBINFO* info, PPM_JOB* job, const DEVMODEW* devMode)
{
    return Guarded([&]() -> int {
        if (!job)
            return PPM_FAILED;
        *job = nullptr;
        int code = PPM_OK;
        const auto current = CurrentPrinter(code);
        if (!current)
            return code;
        // Without a device mode from the caller, the current printer's own is used.
        HDC dc = CreateDCW(L"WINSPOOL", current->device.c_str(), nullptr, devMode ? devMode : current->Mode());
        if (!dc)
            return PPM_CANNOT_OPEN;
        DOCINFOW doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = info && info->jobName ? info->jobName : L"PostCard";
        if (StartDocW(dc, &doc) <= 0) {
            // No job owns the context yet, so it has to be deleted here.
            DeleteDC(dc);
            return PPM_CANNOT_OPEN;
        }
        *job = new PpmJob{dc};
        return PPM_OK;
    });
}

int PPM_API PPM_CloseJob(PPM_JOB job, int abort)
{
    // Apart from a null job, the handle is gone after this call even when the result is a failure,
    // and must not be used again.
    if (!job)
        return PPM_FAILED;
    // An abandoned job is gone whatever AbortDoc answers (Wine's PostScript
    // driver answers failure and sends nothing).
    const bool ok = abort ? (AbortDoc(job->dc), true) : EndDoc(job->dc) > 0;
    // The document must be ended before its context goes, and the context before the job that
    // holds it.
    DeleteDC(job->dc);
    delete job;
    return ok ? PPM_OK : PPM_FAILED;
}

// The job keeps ownership: the caller may draw on the context but must not delete it.
HDC PPM_API PPM_GetJobDC(PPM_JOB job) { return job ? job->dc : nullptr; }
