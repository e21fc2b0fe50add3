/*
 * Cuts a text to the buffer, keeping one unit for the terminating zero.
 */
#include "uilib/text/TextCut.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

int CopyTextCut(std::wstring_view text, wchar_t* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    // With size 4, three units fit; if the third is a high surrogate, two are copied.
    if (n > 0 && n < text.size() && IS_HIGH_SURROGATE(text[n - 1]))
        --n;
    std::wmemcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}
