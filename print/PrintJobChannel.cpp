#include "print/PrintJobChannel.h"

#include "printer/Ppm.h"

int CPrinterLibraryJobs::Open(const std::wstring& name, const DEVMODEW* mode, void** job)
{
    PPM_JOBINFO info{};
    info.size = sizeof info;
    info.jobName = name.c_str();
    info.copies = 1;
    PPM_JOB opened = nullptr;
    const int code = PPM_OpenJob(&info, &opened, mode);
    *job = code == PPM_OK ? opened : nullptr;
    return code;
}

bool CPrinterLibraryJobs::Close(void* job, bool abort)
{
    return PPM_CloseJob(static_cast<PPM_JOB>(job), abort ? 1 : 0) == PPM_OK;
}
