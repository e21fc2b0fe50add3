#pragma once
// Win32 helpers shared by the window tests: pumping this thread's messages,
// waiting for windows (this process's or another's), starting a program and
// capturing what a window shows.
#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pctest {

// Dispatches what is queued for this thread, without waiting.
void PumpPending();
// Pumps this thread's messages for ms milliseconds, so that timers fire and
// posted steps run.
void PumpFor(DWORD ms);
// Pumps until done() holds or timeoutMs pass; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Asks done() every stepMs without pumping (for windows of another process)
// until it holds or timeoutMs pass; returns done().
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD stepMs = 50);

// Posts a mouse message at a client point with the MK_ key bits, as the
// system would; for a wheel message delta goes into the high word and the
// point is turned into screen coordinates.
void PostMouse(HWND window, UINT message, POINT client, WPARAM keys = 0, short wheelDelta = 0);

// A path of the build as Windows sees it (Wine maps the Linux root to Z:).
std::string WindowsPath(std::string path);
// The first visible top-level window of the process, of the class when one is given.
HWND FindProcessWindow(DWORD processId, const char* className = nullptr);
// FindProcessWindow, asked until it finds one or timeoutMs pass.
HWND WaitForProcessWindow(DWORD processId, const char* className, DWORD timeoutMs);
// The first window at any depth under window with that control id, or null.
HWND FindDescendantById(HWND window, int id);
// The same among the visible windows only (panels keep hidden pages with the same ids).
HWND FindShownDescendantById(HWND window, int id);
// A window's text as the 8-bit call gives it (code page 932).
std::string WindowTextA(HWND window);

// A program started by a test; its handles are closed with the object.
class ChildProcess {
public:
    ChildProcess() = default;
    // Runs the command line; show is a SW_ value for the program's first
    // window, or -1 for the default; folder, when given, is its current
    // folder. A start that fails is a test failure.
    static ChildProcess Start(const std::wstring& commandLine, int show = -1, const std::wstring& folder = {});
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_info.hProcess != nullptr; }
    DWORD Id() const { return m_info.dwProcessId; }
    HANDLE Handle() const { return m_info.hProcess; }
    bool Running() const;
    // The exit code once the program has ended, nothing when timeoutMs pass first.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) const;

private:
    void Release();
    PROCESS_INFORMATION m_info{};
};

// What a window's client area shows on the screen, 32-bit top-down.
struct Capture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    COLORREF At(int x, int y) const;
    // The bounding box of the pixels of one colour within rc; empty when none.
    RECT Find(const RECT& rc, COLORREF colour) const;
};
Capture CaptureClient(HWND window);
// The part of a capture inside r (pixels outside the capture read 0): a child
// window of another process is read from its top window's capture.
Capture CapturePart(const Capture& whole, const RECT& r);
// The pixels of a child window as they stand on its top-level window.
Capture ChildPixels(HWND child);
// How many pixels of a capture have one colour.
int CountColour(const Capture& capture, COLORREF colour);
// A window's client area with popup windows laid over it where they stand on
// the screen (under Wine each top-level window has pixels of its own).
Capture CaptureWithPopups(HWND window, const std::vector<HWND>& popups);
// Saves the capture as <name>.png, for a person to look at, in the folder
// that PC_SCREENSHOT_DIR names (ctest sets out/screenshots); false when it
// cannot be written.
bool SaveScreenshot(const Capture& capture, const std::string& name);
// Writes the pixels as an opaque PNG file (a photo for a test, a capture); false when it cannot.
bool WritePng(const Capture& pixels, const std::wstring& file);

// Sets or clears the held state of a key in this thread's keyboard state, as
// GetKeyState reads it (Shift and Ctrl for clicks and keys sent directly).
void SetKeyHeld(int key, bool held);
// The real pointer, through SendInput: moved to a screen point, or a button
// (MOUSEEVENTF_LEFTDOWN, ...) pressed or let go where it stands.
void MoveMouse(POINT screen);
// Moves the pointer there and waits until the system has it there: a busy
// display server can drop a motion, so the move is made again from beside
// the point. False when the pointer never got there.
bool MovePointerTo(POINT screen, DWORD timeoutMs = 3000);
void MouseButton(DWORD flag);
// Characters as a keyboard of any layout gives them (SendInput) to the
// focused window of the foreground, whichever it is when each arrives.
void PressKeysOf(const std::wstring& text);
// For a drag driven from another thread: a drag loop that began only after
// the button was up waits for input that never comes, so the pointer is
// nudged at `at` every quarter second until `back` (at most ten seconds).
void NudgeMouseUntil(const std::atomic<bool>& back, POINT at);
// A left click (and, when asked, the double click that follows it) sent to
// window at client point (x, y).
void SendClick(HWND window, int x, int y, bool doubleClick = false);
// The same click posted: for a control of another process whose answer opens
// a modal window (a sent click would hold the test until that window ends).
void PostClick(HWND window, int x, int y);
// Sends a message whose lParam points to size bytes (buffer in, and back out)
// to a window of another process: the bytes are placed in that process
// first. False when its memory cannot be reached; else result holds the answer.
bool SendWithBufferInProcess(HWND window, UINT message, WPARAM wParam, void* buffer, size_t size, LRESULT* result);
// Calls run, which shows a modal dialog titled title on this thread and
// waits for it; once the dialog shows, its window's context-help id is read
// and the dialog cancelled. 0 when no such dialog showed.
DWORD ContextHelpIdOfDialogShownBy(const wchar_t* title, const std::function<void()>& run);

}  // namespace pctest
