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
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpPending();
        if (done())
            return true;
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
        if (::GetTickCount() - start >= timeoutMs)
            return done();
        ::Sleep(stepMs);
    }
    return true;
}

std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

namespace {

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
    if (pid != search->processId || !::IsWindowVisible(hwnd))
        return TRUE;
    if (search->className) {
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
    WaitUntil([&] { return (found = FindProcessWindow(processId, className)) != nullptr; }, timeoutMs);
    return found;
}

ChildProcess ChildProcess::Start(const std::wstring& commandLine, int show, const std::wstring& folder)
{
    ChildProcess child;
    std::wstring command = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (show != -1) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(show);
    }
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &child.m_info)) {
        ADD_FAILURE() << "cannot start a program, error " << ::GetLastError();
        child.m_info = PROCESS_INFORMATION{};
    }
    return child;
}

ChildProcess::~ChildProcess() { Release(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_info(other.m_info) { other.m_info = PROCESS_INFORMATION{}; }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        Release();
        m_info = other.m_info;
        other.m_info = PROCESS_INFORMATION{};
    }
    return *this;
}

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
    const DWORD p = pixels[static_cast<size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

RECT Capture::Find(const RECT& rc, COLORREF colour) const
{
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (At(x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? RECT{} : box;
}

Capture CaptureClient(HWND window)
{
    Capture capture;
    RECT rc;
    ::GetClientRect(window, &rc);
    capture.width = rc.right;
    capture.height = rc.bottom;
    capture.pixels.resize(static_cast<size_t>(capture.width) * capture.height);
    HDC screen = ::GetDC(window);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.width;
    info.bmiHeader.biHeight = -capture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, dib);
    ::BitBlt(memory, 0, 0, capture.width, capture.height, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::memcpy(capture.pixels.data(), bits, capture.pixels.size() * 4);
    ::SelectObject(memory, old);
    ::DeleteObject(dib);
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return capture;
}

void PostMouse(HWND window, UINT message, POINT client, WPARAM keys, short wheelDelta)
{
    POINT at = client;
    if (message == WM_MOUSEWHEEL) {
        ::ClientToScreen(window, &at);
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
    const std::string dir = WindowsPath(env);
    ::CreateDirectoryA(dir.c_str(), nullptr);
    if (capture.width <= 0 || capture.height <= 0)
        return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(capture.width);
    image.height = static_cast<png_uint_32>(capture.height);
    image.format = PNG_FORMAT_BGRA;
    // The capture's fourth byte is not alpha: write it opaque.
    std::vector<DWORD> pixels(capture.pixels);
    for (DWORD& p : pixels)
        p |= 0xFF000000u;
    FILE* out = std::fopen((dir + "\\" + name + ".png").c_str(), "wb");
    if (!out)
        return false;
    int ok = png_image_write_to_stdio(&image, out, 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    return std::fclose(out) == 0 && ok;
}

void SetKeyHeld(int key, bool held)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key & 0xFF] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void SendClick(HWND window, int x, int y, bool doubleClick)
{
    const LPARAM at = MAKELPARAM(x, y);
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(window, WM_LBUTTONUP, 0, at);
    if (doubleClick) {
        ::SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageA(window, WM_LBUTTONUP, 0, at);
    }
}

namespace {

std::uint32_t Crc32(const std::vector<unsigned char>& bytes, size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void PngChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data) {
    PutBig32(file, static_cast<std::uint32_t>(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    PutBig32(file, Crc32(file, start));
}

}  // namespace

bool SaveScreenshotPng(const Capture& capture, const std::string& name) {
    const char* env = std::getenv("PC_SCREENSHOT_DIR");
    if (!env || !*env)
        return true;
    const std::string dir = WindowsPath(env);
    ::CreateDirectoryA(dir.c_str(), nullptr);
    // Rows of RGB behind a filter byte, in stored (uncompressed) deflate blocks.
    std::vector<unsigned char> raw;
    for (int y = 0; y < capture.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < capture.width; ++x) {
            const DWORD p = capture.pixels[static_cast<size_t>(y) * static_cast<size_t>(capture.width) + static_cast<size_t>(x)];
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
        }
    }
    std::vector<unsigned char> z{0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (n == 0)
            break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);
    std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBig32(header, static_cast<std::uint32_t>(capture.width));
    PutBig32(header, static_cast<std::uint32_t>(capture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PngChunk(file, "IHDR", header);
    PngChunk(file, "IDAT", z);
    PngChunk(file, "IEND", {});
    FILE* out = std::fopen((dir + "\\" + name + ".png").c_str(), "wb");
    if (!out)
        return false;
    std::fwrite(file.data(), 1, file.size(), out);
    return std::fclose(out) == 0;
}

}  // namespace pctest
