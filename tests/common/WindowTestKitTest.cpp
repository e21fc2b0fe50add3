// The window tests' captures: a window that never came (or is gone) fails
// the case with a message; the test process goes on to its next case.
#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "WindowTestKit.h"

namespace {

// A plain top-level window of 120 × 80 client pixels, painted in one colour.
class PaintedWindow {
public:
    // Red and blue differ, so a capture that swapped them would not match.
    static constexpr COLORREF kColour = RGB(0x20, 0x90, 0x40);

    // A second object registers the same class again; that call fails, its result is ignored, and
    // the window uses the class already there.
    PaintedWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KitCapturedWindow";
        ::RegisterClassW(&windowClass);
        RECT rc{0, 0, 120, 80};
        ::AdjustWindowRect(&rc, WS_POPUP, FALSE);
        hwnd = ::CreateWindowW(L"KitCapturedWindow", L"", WS_POPUP | WS_VISIBLE, 40, 40, rc.right - rc.left,
                               rc.bottom - rc.top, nullptr, nullptr, windowClass.hInstance, nullptr);
        ::UpdateWindow(hwnd);
    }
    // The tests destroy some windows early, so the handle may be dead by now.
    ~PaintedWindow() {
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }

    HWND hwnd = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            // BeginPaint marks the area as painted; without it WM_PAINT would keep coming.
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            HBRUSH brush = ::CreateSolidBrush(kColour);
            RECT rc;
            ::GetClientRect(window, &rc);
            ::FillRect(dc, &rc, brush);
            ::DeleteObject(brush);
            ::EndPaint(window, &paint);
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
};

TEST(WindowCapture, AMissingWindowFailsTheCaseWithAMessageAndGivesNoPixels) {
    PaintedWindow gone;
    ASSERT_TRUE(gone.hwnd);
    // Kept as a stale handle for the closed cases below.
    const HWND destroyed = gone.hwnd;
    ::DestroyWindow(destroyed);
    struct Case {
        const char* what;
        HWND window;
        bool withPopups;
    };
    const Case cases[] = {
        {"never came, alone", nullptr, false},
        {"never came, with popups", nullptr, true},
        {"closed, alone", destroyed, false},
        {"closed, with popups", destroyed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pctest::Capture capture;
        // The macro wants exactly one failure with this text, so CaptureWithPopups must stop after
        // the failed client capture.
        EXPECT_NONFATAL_FAILURE(
            capture = c.withPopups ? pctest::CaptureWithPopups(c.window, {destroyed}) : pctest::CaptureClient(c.window),
            "there is no window to capture");
        EXPECT_TRUE(capture.pixels.empty());
    }
}

TEST(WindowCapture, AShownWindowIsCapturedWhateverPopupHasGone) {
    PaintedWindow shown;
    ASSERT_TRUE(shown.hwnd);
    PaintedWindow popup;
    const HWND gonePopup = popup.hwnd;
    ::DestroyWindow(gonePopup);
    // The popup stood at the same place over the shown window, so the colour may need a repaint,
    // which pumping lets through.
    ASSERT_TRUE(pctest::PumpUntil(
        [&] {
            const pctest::Capture capture = pctest::CaptureClient(shown.hwnd);
            // The width is checked first because At would read outside an empty capture.
            return capture.width == 120 && capture.At(60, 40) == PaintedWindow::kColour;
        },
        5000));
    // Both popups must be skipped: neither a destroyed nor a null one may fail the case or change
    // the pixels.
    const pctest::Capture capture = pctest::CaptureWithPopups(shown.hwnd, {gonePopup, nullptr});
    ASSERT_EQ(capture.width, 120);
    ASSERT_EQ(capture.height, 80);
    EXPECT_EQ(capture.At(5, 5), PaintedWindow::kColour);
    // The last pixel of 120 × 80, index 79 * 120 + 119 = 9599 of 9600.
    EXPECT_EQ(capture.At(119, 79), PaintedWindow::kColour);
}

}  // namespace
