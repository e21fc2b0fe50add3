#include "filer/CompactPath.h"

#include <shlwapi.h>

#include <algorithm>

namespace filer {

std::wstring CompactPath(HWND window, const std::wstring& path, int width)
{
    std::wstring text = path;
    text.resize(std::max<std::size_t>(text.size() + 1, MAX_PATH));
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    PathCompactPathW(dc, text.data(), UINT(width));
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return text.c_str();
}

std::wstring DoubleAmpersands(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t ch : text) {
        out += ch;
        if (ch == L'&')
            out += L'&';
    }
    return out;
}

}  // namespace filer
