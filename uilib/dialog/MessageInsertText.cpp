/*
 * Copies text, writing each "&" twice: "R&D" becomes "R&&D".
 */
#include "uilib/dialog/MessageInsertText.h"

std::wstring DoubleAmpersands(std::wstring_view text)
{
    std::wstring out;
    for (wchar_t ch : text) {
        out += ch;
        if (ch == L'&')
            out += L'&';
    }
    return out;
}
