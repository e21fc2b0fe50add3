/*
 * Measures and draws text through GDI with one explicit advance per UTF-16 unit, and turns
 * code-page 932 character codes into UTF-16.
 */
#include "text/win/TextDrawing.h"

#include <vector>

int TexMeasureChar(HDC dc, std::wstring_view ch) {
    SIZE size{};
    if (!dc || ch.empty() || !::GetTextExtentPoint32W(dc, ch.data(), static_cast<int>(ch.size()), &size))
        return 0;
    return size.cx;
}

BOOL TexDrawRun(HDC dc, int x, int y, const wchar_t* text, int count, const int* advances) {
    if (!dc || !text || count <= 0)
        return FALSE;
    // TA_NOUPDATECP makes GDI use x and y instead of the DC's current position.
    UINT align = ::SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    std::vector<INT> dx(advances, advances + count);
    BOOL ok = ::ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), dx.data());
    ::SetTextAlign(dc, align);
    return ok;
}

wchar_t TexCharToWide(UINT code) {
    char bytes[2];
    int count = 0;
    // Bytes go lead first: 0x82A0 becomes 82 A0, which converts to U+3042.
    if (code > 0xFF) {
        bytes[count++] = static_cast<char>((code >> 8) & 0xFF);
    }
    bytes[count++] = static_cast<char>(code & 0xFF);
    wchar_t wide[2] = {};
    int n = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, count, wide, 2);
    return n == 1 ? wide[0] : 0;
}
