#include "filer/BodyTextSearch.h"

#include <windows.h>

#include <vector>

#include "filer/core/BodyText.h"
#include "misc/win/WideText.h"
#include "viewsupport/core/DocPath.h"

namespace filer {

bool FileHoldsText(const std::wstring& path, const std::u16string& text)
{
    BodyTextFinder finder(text);
    if (finder.Empty())
        return false;
    const std::wstring extended = qn::misc::ToWide(qn::vda::ToExtendedPath(qn::misc::ToU16(path)));
    const HANDLE file = CreateFileW(extended.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || static_cast<unsigned long long>(size.QuadPart) > kMostBodyBytes) {
        CloseHandle(file);
        return false;
    }
    std::vector<char> piece(64 * 1024);
    DWORD read = 0;
    while (ReadFile(file, piece.data(), DWORD(piece.size()), &read, nullptr) && read > 0) {
        if (finder.Feed(std::string_view(piece.data(), read)))
            break;
    }
    CloseHandle(file);
    return finder.Found();
}

}  // namespace filer
