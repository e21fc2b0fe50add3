// Stands in for the mail program and the browser in the program tests: the
// system hands it the link to open as its second argument, and it adds that
// line, in UTF-8, to the file its first argument names.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 1;
    const std::wstring link = argv[2];
    const int size = WideCharToMultiByte(CP_UTF8, 0, link.c_str(), static_cast<int>(link.size()), nullptr, 0, nullptr, nullptr);
    std::string line(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, link.c_str(), static_cast<int>(link.size()), line.data(), size, nullptr, nullptr);
    line += '\n';
    FILE* file = _wfopen(argv[1], L"ab");
    if (!file)
        return 2;
    fwrite(line.data(), 1, line.size(), file);
    fclose(file);
    return 0;
}
