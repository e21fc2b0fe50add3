#pragma once
// Where a two-sided print run opens its one job: the printer library on the
// current printer in the program, a stand-in in tests (the layout engine
// then prints into its own target).
#include <windows.h>

#include <string>

class CPrintJobChannel {
public:
    virtual ~CPrintJobChannel() = default;
    // 0 with the job set, or the library's failure code.
    virtual int Open(const std::wstring& name, const DEVMODEW* mode, void** job) = 0;
    // Ends the job; abort drops what it holds. False when an ended job did
    // not reach the spooler whole (its end failed).
    virtual bool Close(void* job, bool abort) = 0;
};

// The printer library's job on the current printer.
class CPrinterLibraryJobs final : public CPrintJobChannel {
public:
    int Open(const std::wstring& name, const DEVMODEW* mode, void** job) override;
    bool Close(void* job, bool abort) override;
};
