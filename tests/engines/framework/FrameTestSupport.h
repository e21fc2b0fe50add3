#pragma once
// Shared pieces of the frame tests: bars of a fixed size that record how
// they were asked, a frame that records help calls, message pumping.
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "FwTestSupport.h"
#include "framework/FwControlBar.h"
#include "framework/FwFrameWnd.h"

namespace fwtest {

constexpr UINT kIdOpen = 32769;   // has a prompt and a frame handler
constexpr UINT kIdPrint = 32770;  // has a prompt, no handler

// A bar of a fixed thickness that remembers the layout modes it was asked with.
class FixedBar : public CFwControlBar {
public:
    FixedBar(int cx, int cy) : m_size(cx, cy) {
        m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    }
    BOOL Make(CFwWnd* parent, DWORD barStyle, UINT id, BOOL visible = TRUE) {
        return CreateBar(0, FwDefaultWindowClass(), barStyle | (visible ? WS_VISIBLE : 0), parent, id);
    }
    CFwSize CalcDynamicLayout(int length, DWORD mode) override {
        modes.push_back(mode);
        return CFwControlBar::CalcDynamicLayout(length, mode);
    }
    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override {
        CFwSize borders = CFwControlBar::CalcFixedLayout(FALSE, horz);
        CFwSize size(m_size.cx + borders.cx, m_size.cy + borders.cy);
        if (stretch) {
            (horz ? size.cx : size.cy) = 32767;
        }
        return size;
    }
    std::vector<DWORD> modes;
    CFwSize m_size;
};

// The status bar: its window text is the message pane.
class StatusBar : public FixedBar {
public:
    StatusBar() : FixedBar(0, 20) {}
    BOOL Make(CFwWnd* parent) { return FixedBar::Make(parent, CBRS_BOTTOM, FW_IDW_STATUS_BAR); }
    CString Text() const {
        CString text;
        GetWindowText(text);
        return text;
    }
};

// A plain frame that answers the open command and records WinHelp calls.
class RecordingFrame : public CFwFrameWnd {
public:
    struct HelpCall {
        DWORD_PTR data;
        UINT cmd;
    };
    std::vector<HelpCall> helpCalls;
    int opens = 0;
    void WinHelp(DWORD_PTR data, UINT cmd) override { helpCalls.push_back({data, cmd}); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnOpen() { ++opens; }
};

// Pumps the queue through the application's loop (pre-translation included)
// until done() or the time is up.
inline bool PumpUntil(CFwWinApp& app, const std::function<bool()>& done, int timeoutMs = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    MSG peek;
    while (std::chrono::steady_clock::now() < end) {
        while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (peek.message == WM_QUIT) {
                return done();
            }
            app.PumpMessage();
        }
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Destroys a frame (which deletes itself) when the test ends, before the
// bars declared ahead of it.
class FrameGuard {
public:
    explicit FrameGuard(CFwFrameWnd* frame) : m_frame(frame) {}
    ~FrameGuard() {
        if (m_frame && ::IsWindow(m_frame->m_hWnd)) {
            m_frame->DestroyWindow();
        }
        PumpPending();
    }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    CFwFrameWnd* m_frame;
};

inline LPARAM PointParam(POINT pt) {
    return MAKELPARAM(pt.x, pt.y);
}

}  // namespace fwtest
