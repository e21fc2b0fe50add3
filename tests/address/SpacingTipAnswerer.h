#pragma once
// The name-spacing tip answered from a thread of the test, for the card's
// and the list's window tests.
#include <windows.h>

#include <atomic>
#include <thread>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/assist/NameSpacingTipDialog.h"

namespace addresstest {

// Answers the name-spacing tip that a name written without a blank brings
// (the card's, the list's), as a user would: counts it, ticks its box when
// asked, and closes it; the first one is saved as a screenshot under shot.
class SpacingTipAnswerer {
public:
    explicit SpacingTipAnswerer(const char* shot = "card-name-spacing-tip")
    {
        thread_ = std::thread([this, shot] {
            HWND answered = nullptr;
            while (!done_) {
                HWND box = pctest::FindProcessWindow(::GetCurrentProcessId(), "#32770");
                if (box && box != answered && ::GetDlgItem(box, CNameSpacingTipDialog::kDoNotShow)) {
                    answered = box;
                    if (++seen == 1) {
                        ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                        pctest::SaveScreenshot(pctest::CaptureClient(box), shot);
                    }
                    if (tick)
                        ::SendMessageW(::GetDlgItem(box, CNameSpacingTipDialog::kDoNotShow), BM_CLICK, 0, 0);
                    ::SendMessageW(box, WM_COMMAND, IDOK, 0);
                }
                ::Sleep(15);
            }
        });
    }
    ~SpacingTipAnswerer()
    {
        done_ = true;
        thread_.join();
    }
    std::atomic<int> seen{0};
    std::atomic<bool> tick{false};

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace addresstest
