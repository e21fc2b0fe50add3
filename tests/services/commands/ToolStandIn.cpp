// A stand-in for a companion program (a picture editor, a mail program),
// steered by its own switches, in order:
//   /record          its arguments, one a line in UTF-8, to "arguments.txt" beside it
//   /window=CLASS    a window of that class, kept while it waits
//   /close           that window closed (the program itself goes on)
//   /wait=MS         waits (a user at work)
//   /create=PATH     writes a small file there
// Every other argument is a picture it edits: a 24-bit bitmap has its colours
// inverted in place; other files are left alone.
// Copied under a mail program's name (QnvMail.exe, NugMail.exe, ZedErora.exe)
// it is given no switches of ours: it records its arguments and edits nothing.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring Beside(const wchar_t* name) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

void Record(int count, LPWSTR* parts) {
    FILE* out = _wfopen(Beside(L"arguments.txt").c_str(), L"wb");
    if (!out)
        return;
    for (int i = 1; i < count; ++i) {
        for (char c : Utf8(parts[i]))
            std::fputs(c == '\n' ? "\\n" : std::string(1, c).c_str(), out);
        std::fputc('\n', out);
    }
    std::fclose(out);
}

bool InvertBitmap(const std::wstring& path) {
    FILE* in = _wfopen(path.c_str(), L"rb");
    if (!in)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(in);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[28] != 24)
        return false;
    const size_t offset = bytes[10] | (bytes[11] << 8) | (bytes[12] << 16) | (static_cast<size_t>(bytes[13]) << 24);
    for (size_t i = offset; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(255 - bytes[i]);
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return true;
}

bool IsMailProgram() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path = self;
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    for (const wchar_t* mail : {L"QnvMail.exe", L"NugMail.exe", L"ZedErora.exe"})
        if (::lstrcmpiW(name.c_str(), mail) == 0)
            return true;
    return false;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Waits in a message loop, idle for input as a program with a window is.
void Wait(DWORD ms) {
    const UINT_PTR timer = ::SetTimer(nullptr, 0, ms > 0 ? ms : 1, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.wParam == timer)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::KillTimer(nullptr, timer);
}

}  // namespace

int wmain() {
    int count = 0;
    LPWSTR* parts = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!parts)
        return 2;
    if (IsMailProgram()) {
        Record(count, parts);
        ::LocalFree(parts);
        return 0;
    }
    HWND window = nullptr;
    std::wstring windowClass;
    for (int i = 1; i < count; ++i) {
        const std::wstring arg = parts[i];
        if (arg == L"/record") {
            Record(count, parts);
        } else if (arg.starts_with(L"/window=")) {
            windowClass = arg.substr(8);
            WNDCLASSW cls{};
            cls.lpfnWndProc = &WindowProc;
            cls.hInstance = ::GetModuleHandleW(nullptr);
            cls.lpszClassName = windowClass.c_str();
            ::RegisterClassW(&cls);
            window = ::CreateWindowW(windowClass.c_str(), L"stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                     nullptr, cls.hInstance, nullptr);
        } else if (arg == L"/close") {
            if (window)
                ::DestroyWindow(window);
            window = nullptr;
        } else if (arg.starts_with(L"/wait=")) {
            Wait(static_cast<DWORD>(_wtoi(arg.c_str() + 6)));
        } else if (arg.starts_with(L"/create=")) {
            if (FILE* out = _wfopen(arg.c_str() + 8, L"wb")) {
                std::fputs("made", out);
                std::fclose(out);
            }
        } else if (!arg.starts_with(L"/")) {
            InvertBitmap(arg);
        }
    }
    if (window)
        ::DestroyWindow(window);
    ::LocalFree(parts);
    return 0;
}
