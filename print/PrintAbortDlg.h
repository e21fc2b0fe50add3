#pragma once
// CPrintAbortDlg: the modeless "印刷" window (template 4000) that stands
// while the address list goes to the printer; its 中止 button stops the
// job. The stop is one process-wide flag that the spooler's abort procedure
// and the page loop read, so a stop seen by either ends the job.
#include <windows.h>

#include <string>

#include "print/PrintProgress.h"

class CPrintAbortDlg final : public CPrintProgress {
public:
    static constexpr UINT kTemplate = 4000;
    enum : int { kDocumentText = 13000, kStateText = 13001 };

    // owner: the window disabled while this one stands. Clears the flag.
    explicit CPrintAbortDlg(HWND owner);
    ~CPrintAbortDlg() override { Close(); }
    CPrintAbortDlg(const CPrintAbortDlg&) = delete;
    CPrintAbortDlg& operator=(const CPrintAbortDlg&) = delete;

    // Opens the window on first use and shows the text in 13000.
    void Show(const std::wstring& text) override;
    bool Pump() override;
    int State() override;
    // The list print asks nothing per page.
    int Confirm(const std::wstring&, const std::wstring&) override { return kPrintAll; }
    void Close() override;

    HWND Window() const;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    bool ownerDisabled_ = false;
};

// The spooler's abort procedure: an error stops the job as 中止 does;
// FALSE once stopped.
BOOL CALLBACK PrintAbortProc(HDC dc, int error);
// Lets waiting messages through (keys to the abort window first) until
// the job is stopped; false when the program is ending.
bool PumpPrintMessages();
// Whether the current job was stopped.
bool PrintAborted();
// A new job starts unstopped.
void ClearPrintAbort();
