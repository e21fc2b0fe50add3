#pragma once
// The printer library's C interface (PPM_*). Results are 0 on success; the
// failures of PPM_GetPRMNPrinterInfo are 3 and 4 (memory), 1003 (no printer
// installed), 1004 (the printer cannot be opened), 1006 (the driver refused
// the device mode). Blocks handed out are movable global blocks the caller
// frees with GlobalFree.
#include <windows.h>

#include <cstdint>

#define PPM_API __stdcall

extern "C" {

enum : int {
    PPM_OK = 0,
    PPM_NO_MEMORY = 3,
    PPM_LOCK_FAILED = 4,
    PPM_NO_PRINTER = 1003,
    PPM_CANNOT_OPEN = 1004,
    PPM_BAD_DEVMODE = 1006,
    PPM_FAILED = 1100,
};

// The job record of a two-sided print: the name in its second word, the
// copy count (1) at byte 16; the rest is zero.
struct PPM_JOBINFO {
    std::int32_t size;
    const wchar_t* jobName;
    std::int32_t reserved[2];
    std::int16_t copies;
    std::int16_t reserved2;
    std::int32_t more[6];
};

typedef struct PpmJob* PPM_JOB;

int PPM_API PPM_GetPRMNPrinterInfo(HGLOBAL* devNames, HGLOBAL* devMode);
// Makes the pair the shared current printer; the caller keeps its blocks.
int PPM_API PPM_SetPRMNPrinterInfo(HGLOBAL devNames, HGLOBAL devMode);
// The current printer set up for a paper of width x height (0.01 mm,
// portrait) in the given orientation (1 portrait, 2 landscape).
int PPM_API PPM_GetPrinterForPaper(std::int32_t width, std::int32_t height, int orientation, HGLOBAL* devNames,
                                   HGLOBAL* devMode);
// Opens a print job on the current printer with the device mode given.
int PPM_API PPM_OpenJob(const PPM_JOBINFO* info, PPM_JOB* job, const DEVMODEW* devMode);
// Ends the job (or abandons it when abort is non-zero) and lets it go.
int PPM_API PPM_CloseJob(PPM_JOB job, int abort);
HDC PPM_API PPM_GetJobDC(PPM_JOB job);
}
