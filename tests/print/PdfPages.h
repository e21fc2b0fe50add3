#pragma once
// What a printed PDF shows, read with poppler's tools on the machine under
// Wine: its pages as pictures (pdftoppm) and its text (pdftotext).
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"

namespace pdfpages {

// The Linux path of a file the test sees; empty when Wine does not say.
inline std::string HostPath(const std::filesystem::path& path) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName =
        reinterpret_cast<UnixName>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char* name = unixName ? unixName(path.wstring().c_str()) : nullptr;
    if (!name)
        return {};
    std::string out = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return out;
}

// Runs a shell command of the machine under Wine (poppler's tools read the
// PDF); Wine starts Linux programs but gives no handle to wait on, so the
// command leaves a file when it is done. Whether it finished in time.
inline bool RunOnHost(const std::string& command, const pctest::TempDir& dir) {
    static int runs = 0;
    const std::filesystem::path done = dir.path() / ("done-" + std::to_string(++runs));
    const std::string line = "Z:\\bin\\sh -c \"" + command + "; touch '" + HostPath(done) + "'\"";
    std::wstring wide(line.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                                                wide.data(), static_cast<int>(wide.size()))));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                          &started))
        return false;
    if (started.hProcess)
        ::CloseHandle(started.hProcess);
    if (started.hThread)
        ::CloseHandle(started.hThread);
    return pctest::WaitUntil([&] { return std::filesystem::exists(done); }, 60000);
}

// A page as pdftoppm writes it: grey (P5) or in colour (P6), 8 bits.
struct PageImage {
    int width = 0, height = 0, channels = 0;
    std::string pixels;
    // One channel of a pixel (red, green, blue; the grey of a grey page).
    int At(int x, int y, int channel = 0) const {
        return static_cast<unsigned char>(pixels[(std::size_t(y) * width + x) * channels + channel]);
    }
    bool Ink(int x, int y) const { return At(x, y) < 128; }
};

inline PageImage ReadPageImage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    PageImage page;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    page.channels = magic == "P5" ? 1 : magic == "P6" ? 3 : 0;
    if (!page.channels || maximum != 255 || page.width <= 0 || page.height <= 0)
        return {};
    page.pixels.resize(std::size_t(page.width) * page.height * page.channels);
    in.read(page.pixels.data(), static_cast<std::streamsize>(page.pixels.size()));
    return in ? page : PageImage{};
}

}  // namespace pdfpages
