/*
 * Lets a test drive real windows, of its own thread or of another program, and read back what they
 * show. PumpUntil and WaitUntil are the waiting loops: the first keeps dispatching this thread's
 * messages, the second only sleeps. The window searches pass a small struct through an enumeration
 * to a callback that stops at the first match. Captures go through CaptureFrom, which yields
 * top-down 32-bit pixels for the colour searches, the overlay and the PNG writer. Two things
 * outlive a call: the job holding started programs, and the record through which a timer callback
 * reports a dialog's help id.
 */
#include "WindowTestKit.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace pctest {

void PumpPending()
{
    // The null window filter also takes messages that belong to no window, such as those of timers
    // set without one.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PumpFor(DWORD ms)
{
    // The condition never holds, so only the time ends the loop; with ms 0 the queue is still
    // emptied once.
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Messages go first, so done() sees the effect of what was queued; it is asked at least
        // once, even with timeoutMs 0.
        PumpPending();
        if (done())
            return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 0x20, 32 ms. The wait below ends at new input or after at most 20 ms, so a
        // condition that changes without a message is noticed too.
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(20, timeoutMs - spent), QS_ALLINPUT);
    }
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD stepMs)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        // Asked once more after the time check, so a condition that came true in between still
        // counts.
        if (::GetTickCount() - start >= timeoutMs)
            return done();
        ::Sleep(stepMs);
    }
    return true;
}

std::string WindowsPath(std::string path)
{
    // "/out/a.png" becomes "Z:\out\a.png"; a relative path gets no drive and only has its slashes
    // turned.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

namespace {

// An enumeration callback gets a single LPARAM, so this carries the criteria in and the match out;
// found stays null when nothing matches.
struct WindowSearch {
    DWORD processId;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    // TRUE goes on to the next window, FALSE ends the enumeration.
    if (pid != search->processId || !::IsWindowVisible(hwnd))
        return TRUE;
    if (search->className) {
        // Room for 63 characters and the terminator: a longer class name arrives cut short and
        // cannot match its full name.
        char cls[64] = {};
        ::GetClassNameA(hwnd, cls, sizeof cls);
        if (std::strcmp(cls, search->className) != 0)
            return TRUE;
    }
    search->found = hwnd;
    return FALSE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const char* className)
{
    WindowSearch search{processId, className, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForProcessWindow(DWORD processId, const char* className, DWORD timeoutMs)
{
    HWND found = nullptr;
    // Each ask stores its answer in found, so the last one is what the caller gets: the window, or
    // null after the timeout.
    WaitUntil([&] { return (found = FindProcessWindow(processId, className)) != nullptr; }, timeoutMs);
    return found;
}

namespace {

struct IdSearch {
    int id;
    HWND found;
    bool shownOnly = false;
};

BOOL CALLBACK MatchId(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<IdSearch*>(param);
    // IsWindowVisible is also false when a parent is hidden, so a control on a hidden page is
    // passed over and the search goes on to a later one with the same id.
    if (::GetDlgCtrlID(hwnd) != search->id || (search->shownOnly && !::IsWindowVisible(hwnd)))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

}  // namespace

std::string WindowTextA(HWND window)
{
    int length = ::GetWindowTextLengthA(window);
    // One character more for the terminator that GetWindowTextA writes; resizing to the count it
    // returns drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

HWND FindDescendantById(HWND window, int id)
{
    // EnumChildWindows goes down into the children of children by itself, so MatchId needs no
    // recursion.
    IdSearch search{id, nullptr};
    ::EnumChildWindows(window, &MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindShownDescendantById(HWND window, int id)
{
    IdSearch search{id, nullptr, true};
    ::EnumChildWindows(window, &MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// Every program a test starts ends with the test program at the latest: one
// left running (a case that failed before closing it, a test killed on its
// timeout) would hold the single-instance mutex and fail the later tests of
// the prefix. The job is closed, and its programs ended, when the test ends.
HANDLE TestProgramsJob()
{
    // Made at the first start and kept for the life of the process. No code closes the handle: the
    // system does when the process ends, even when it is killed, and that ends the programs.
    static const HANDLE job = [] {
        HANDLE created = ::CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        // Without this limit the job would end nothing, so it is given up; Start then runs its
        // programs outside a job.
        if (created && !::SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            ::CloseHandle(created);
            created = nullptr;
        }
        return created;
    }();
    return job;
}

}  // namespace

ChildProcess ChildProcess::Start(const std::wstring& commandLine, int show, const std::wstring& folder)
{
    ChildProcess child;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // wShowWindow counts only with this flag, so -1 leaves both unset.
    if (show != -1) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(show);
    }
    // Under load Wine now and then fails a start with ERROR_INTERNAL_ERROR;
    // the next try starts the program.
    DWORD error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::wstring command = commandLine;  // CreateProcessW may write into it
        // Started suspended so that the program is in the job before it runs any code of its own;
        // ResumeThread then lets it go.
        if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             folder.empty() ? nullptr : folder.c_str(), &startup, &child.m_info)) {
            if (HANDLE job = TestProgramsJob())
                ::AssignProcessToJobObject(job, child.m_info.hProcess);
            ::ResumeThread(child.m_info.hThread);
            return child;
        }
        // Read at once, before another call can replace it.
        error = ::GetLastError();
        child.m_info = PROCESS_INFORMATION{};
        ::Sleep(300);
    }
    // After three failed tries the returned object holds no handles: Started() and Running() are
    // false and WaitForExit gives nothing.
    ADD_FAILURE() << "cannot start a program, error " << error;
    return child;
}

ChildProcess::~ChildProcess() { Release(); }

// The source is emptied so that its destructor does not close handles that now belong to this
// object.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_info(other.m_info) { other.m_info = PROCESS_INFORMATION{}; }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    // Moving an object onto itself would otherwise close and clear its own handles.
    if (this != &other) {
        Release();
        m_info = other.m_info;
        other.m_info = PROCESS_INFORMATION{};
    }
    return *this;
}

// Closes the handles only; the program itself runs on. Clearing m_info makes a second call do
// nothing.
void ChildProcess::Release()
{
    if (m_info.hThread)
        ::CloseHandle(m_info.hThread);
    if (m_info.hProcess)
        ::CloseHandle(m_info.hProcess);
    m_info = PROCESS_INFORMATION{};
}

bool ChildProcess::Running() const
{
    // A process handle becomes signalled when the process ends, so a zero wait that times out
    // means it still runs.
    return m_info.hProcess && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs) const
{
    if (!m_info.hProcess || ::WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

COLORREF Capture::At(int x, int y) const
{
    // The point must lie inside the capture; nothing checks it here. A pixel is 0x00RRGGBB while a
    // COLORREF has red lowest, so 0x00209040 comes back as 0x00409020.
    const DWORD p = pixels[static_cast<size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

RECT Capture::Find(const RECT& rc, COLORREF colour) const
{
    // Starts inside out, so the first match sets all four sides; a left still at INT_MAX means
    // there was none.
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (At(x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive: a lone pixel at (5, 7) gives {5, 7, 6, 8}.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? RECT{} : box;
}

namespace {

// width × height pixels of source from (x, y).
Capture CaptureFrom(HDC source, int x, int y, int width, int height)
{
    Capture capture;
    capture.width = width;
    capture.height = height;
    // An empty size is no failure: the capture keeps its size and has no pixels.
    if (width <= 0 || height <= 0)
        return capture;
    capture.pixels.resize(static_cast<size_t>(capture.width) * capture.height);
    HDC memory = ::CreateCompatibleDC(source);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.width;
    // A negative height makes the rows run from the top down, as At and the other readers index
    // them.
    info.bmiHeader.biHeight = -capture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        ::DeleteDC(memory);
        ADD_FAILURE() << "a capture of " << width << " x " << height << " pixels could not be made";
        return {};
    }
    HGDIOBJ old = ::SelectObject(memory, dib);
    ::BitBlt(memory, 0, 0, capture.width, capture.height, source, x, y, SRCCOPY);
    ::GdiFlush();
    // GDI may hold drawing back, so the flush has to come before the bits are read directly. Rows
    // of 32-bit pixels have no padding, so one copy takes them all.
    std::memcpy(capture.pixels.data(), bits, capture.pixels.size() * 4);
    ::SelectObject(memory, old);
    ::DeleteObject(dib);
    ::DeleteDC(memory);
    return capture;
}

}  // namespace

Capture CaptureClient(HWND window)
{
    // A window that never came or is gone fails the case; its capture is empty.
    RECT rc{};
    if (!window || !::IsWindow(window) || !::GetClientRect(window, &rc)) {
        ADD_FAILURE() << "there is no window to capture (" << window << ")";
        return {};
    }
    HDC screen = ::GetDC(window);
    Capture capture = CaptureFrom(screen, 0, 0, rc.right, rc.bottom);
    ::ReleaseDC(window, screen);
    return capture;
}

Capture CapturePart(const Capture& whole, const RECT& r)
{
    Capture part;
    part.width = r.right - r.left;
    part.height = r.bottom - r.top;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            part.pixels.push_back(x >= 0 && y >= 0 && x < whole.width && y < whole.height
                                      ? whole.pixels[static_cast<size_t>(y) * whole.width + x]
                                      : 0);
    return part;
}

Capture ChildPixels(HWND child)
{
    // The child's rectangle is mapped below from the screen to this window's client area, its two
    // corners as two points, to match the capture's coordinates.
    HWND top = ::GetAncestor(child, GA_ROOT);
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
    return CapturePart(CaptureClient(top), r);
}

int CountColour(const Capture& capture, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            n += capture.At(x, y) == colour;
    return n;
}

Capture CaptureWithPopups(HWND window, const std::vector<HWND>& popups)
{
    Capture capture = CaptureClient(window);
    // CaptureClient has already reported a missing window; going on would have nothing to lay the
    // popups over.
    if (capture.pixels.empty())
        return capture;
    // Popups are laid in list order, so a later one covers an earlier one.
    for (HWND popup : popups) {
        RECT rc{};
        // A popup that is null, destroyed or hidden is passed over without failing the case.
        if (!::IsWindowVisible(popup) || !::GetWindowRect(popup, &rc))
            continue;
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rc), 2);
        // The window DC includes the frame, as the rectangle from GetWindowRect does.
        HDC source = ::GetWindowDC(popup);
        Capture part = CaptureFrom(source, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
        ::ReleaseDC(popup, source);
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                int tx = rc.left + x, ty = rc.top + y;
                // A popup may hang over the client area's edge; only the overlapping pixels are
                // copied.
                if (tx >= 0 && ty >= 0 && tx < capture.width && ty < capture.height)
                    capture.pixels[static_cast<size_t>(ty) * capture.width + tx] =
                        part.pixels[static_cast<size_t>(y) * part.width + x];
            }
        }
    }
    return capture;
}

void PostMouse(HWND window, UINT message, POINT client, WPARAM keys, short wheelDelta)
{
    POINT at = client;
    if (message == WM_MOUSEWHEEL) {
        ::ClientToScreen(window, &at);
        // Cast to WORD first so that the sign does not spread: -120 becomes 0xFF88 and adds
        // 0xFF880000.
        keys |= static_cast<WPARAM>(static_cast<WORD>(wheelDelta)) << 16;
    }
    ::PostMessageW(window, message, keys, MAKELPARAM(at.x, at.y));
}

bool SaveScreenshot(const Capture& capture, const std::string& name)
{
    // ctest names the folder (out/screenshots); a test run by hand saves nothing.
    const char* env = std::getenv("PC_SCREENSHOT_DIR");
    if (!env || !*env)
        return true;
    // The folder may exist already, so the result of creating it is ignored; a folder that cannot
    // be used shows when the file is opened.
    const std::string dir = WindowsPath(env);
    ::CreateDirectoryA(dir.c_str(), nullptr);
    const std::string path = dir + "\\" + name + ".png";
    std::wstring file(path.size() + 1, L'\0');
    file.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()), file.data(), static_cast<int>(file.size()))));
    return WritePng(capture, file);
}

bool WritePng(const Capture& capture, const std::wstring& file)
{
    if (capture.width <= 0 || capture.height <= 0)
        return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(capture.width);
    image.height = static_cast<png_uint_32>(capture.height);
    // In memory a little-endian 0xAARRGGBB lies as B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    // The capture's fourth byte is not alpha: write it opaque.
    std::vector<DWORD> pixels(capture.pixels);
    for (DWORD& p : pixels)
        p |= 0xFF000000u;
    FILE* out = ::_wfopen(file.c_str(), L"wb");
    if (!out)
        return false;
    int ok = png_image_write_to_stdio(&image, out, 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    // fclose stands first so that the file is closed even after a failed write, and an error in
    // its last flush counts as well.
    return std::fclose(out) == 0 && ok;
}

void SetKeyHeld(int key, bool held)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit means down; the whole byte is replaced, so the key's toggle bit is cleared too.
    keys[key & 0xFF] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void MoveMouse(POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute motion runs from 0 to 65535 over the primary screen: at a width of 1920, x 1919
    // gives 65535 and x 960 gives 32784.
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

bool MovePointerTo(POINT screen, DWORD timeoutMs)
{
    const auto there = [&] {
        POINT at{};
        return ::GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
    };
    const DWORD start = ::GetTickCount();
    // The time is checked only between tries, so the call can last up to about 500 ms beyond
    // timeoutMs.
    for (int tries = 0; ::GetTickCount() - start < timeoutMs; ++tries) {
        if (tries)
            MoveMouse({screen.x - 2, screen.y});
        MoveMouse(screen);
        if (PumpUntil(there, 500))
            return true;
    }
    return there();
}

void MouseButton(DWORD flag)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof input);
}

void PressKeysOf(const std::wstring& text)
{
    for (wchar_t unit : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = unit;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        // Press and release go in one SendInput, so no other input falls between them. A character
        // outside the BMP is sent as its two UTF-16 units, one after the other.
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
    }
}

void NudgeMouseUntil(const std::atomic<bool>& back, POINT at)
{
    for (int i = 0; i < 40 && !back; ++i) {
        ::Sleep(250);
        // Asked again after the sleep, so that the pointer is left alone once the drag has
        // returned.
        if (!back) {
            MoveMouse({at.x, at.y + 1});
            MoveMouse(at);
        }
    }
}

void SendClick(HWND window, int x, int y, bool doubleClick)
{
    const LPARAM at = MAKELPARAM(x, y);
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(window, WM_LBUTTONUP, 0, at);
    // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, after a full first
    // click.
    if (doubleClick) {
        ::SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageA(window, WM_LBUTTONUP, 0, at);
    }
}

void PostClick(HWND window, int x, int y)
{
    const LPARAM at = MAKELPARAM(x, y);
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(window, WM_LBUTTONUP, 0, at);
}

bool SendWithBufferInProcess(HWND window, UINT message, WPARAM wParam, void* buffer, size_t size, LRESULT* result)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return false;
    void* remote = ::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    // Only these bytes are copied: a pointer inside the buffer must already be valid in the other
    // process.
    bool done = remote && ::WriteProcessMemory(process, remote, buffer, size, nullptr);
    if (done) {
        // SendMessageA returns only once the window has answered, so the bytes can be read back
        // and the memory freed after it.
        const LRESULT answer = ::SendMessageA(window, message, wParam, reinterpret_cast<LPARAM>(remote));
        done = ::ReadProcessMemory(process, remote, buffer, size, nullptr) != FALSE;
        if (result)
            *result = answer;
    }
    if (remote)
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return done;
}

namespace {

// A timer callback takes no pointer of the caller's, so title and answer pass through this one
// global; calls must not overlap.
struct ShownDialogHelpRead {
    const wchar_t* title = nullptr;
    DWORD id = 0;
} g_shownDialogHelpRead;

void CALLBACK ReadShownDialogHelp(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = ::FindWindowW(L"#32770", g_shownDialogHelpRead.title);
    // Not shown yet: the timer stays and looks again at its next tick.
    if (!dialog || !::IsWindowVisible(dialog))
        return;
    ::KillTimer(nullptr, timer);
    g_shownDialogHelpRead.id = ::GetWindowContextHelpId(dialog);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

DWORD ContextHelpIdOfDialogShownBy(const wchar_t* title, const std::function<void()>& run) {
    g_shownDialogHelpRead = {title, 0};
    // The modal loop inside run() dispatches this timer, so the callback works while run() is
    // still waiting.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ReadShownDialogHelp);
    run();
    ::KillTimer(nullptr, timer);
    return g_shownDialogHelpRead.id;
}

}  // namespace pctest
