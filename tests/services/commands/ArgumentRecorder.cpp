// A stand-in for another program: writes the arguments it was started with,
// one a line in UTF-8, to the file its first argument names.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int wmain() {
    int count = 0;
    LPWSTR* parts = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!parts || count < 2)
        return 2;
    FILE* out = _wfopen(parts[1], L"wb");
    if (!out)
        return 3;
    for (int i = 2; i < count; ++i) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, parts[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, parts[i], -1, text.data(), size, nullptr, nullptr);
        // A line break inside an argument is written as \n so each argument stays one line.
        for (char c : text)
            std::fputs(c == '\n' ? "\\n" : std::string(1, c).c_str(), out);
        std::fputc('\n', out);
    }
    std::fclose(out);
    ::LocalFree(parts);
    return 0;
}
