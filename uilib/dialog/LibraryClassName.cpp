/*
 * Encodes the properties of a window class in its name, so that equal properties share one
 * registered class. MakeLibraryClassName formats the name and registers the class on first use.
 * IsLibraryClassNameAvailable goes the other way: it parses a name back into its numbers, checks
 * that formatting them gives the same text, and then has the class registered.
 */
#include "uilib/dialog/LibraryClassName.h"

#include <cstdio>
#include <cstring>

#include "framework/FwException.h"
#include "framework/FwWindowText.h"
#include "framework/FwWnd.h"

namespace {

constexpr char kPrefix[] = "Qfex:";

// DefWindowProcW does not keep a font, so these windows store theirs in GWLP_USERDATA; that slot
// is not free for other use. WM_SETFONT returns the previous value and does not repaint.
LRESULT CALLBACK QxFontKeepingWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFONT:
        return ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
    case WM_GETFONT:
        return ::GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Returns -1 for anything else, including ':' and the closing zero, which is how the parser finds
// the end of a number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

// Instance 0x400000 with style 3 gives "Qfex:400000:3"; adding cursor 0x10003 gives
// "Qfex:400000:3:10003:0:0". The longest name takes 81 characters, within the buffer.
std::string FormatLibraryClassName(UINT_PTR instance, UINT style, UINT_PTR cursor, UINT_PTR brush, UINT_PTR icon) {
    char name[128];
    if (cursor || brush || icon)
        std::snprintf(name, sizeof name, "%s%llx:%x:%llx:%llx:%llx", kPrefix, static_cast<unsigned long long>(instance),
                      style, static_cast<unsigned long long>(cursor), static_cast<unsigned long long>(brush),
                      static_cast<unsigned long long>(icon));
    else
        std::snprintf(name, sizeof name, "%s%llx:%x", kPrefix, static_cast<unsigned long long>(instance), style);
    return name;
}

std::wstring MakeLibraryClassName(HINSTANCE instance, UINT style, HCURSOR cursor, HBRUSH brush, HICON icon) {
    std::string name = FormatLibraryClassName(reinterpret_cast<UINT_PTR>(instance), style,
                                              reinterpret_cast<UINT_PTR>(cursor), reinterpret_cast<UINT_PTR>(brush),
                                              reinterpret_cast<UINT_PTR>(icon));
    const std::wstring wide(name.begin(), name.end());
    WNDCLASSW existing = {};
    if (!::GetClassInfoW(instance, wide.c_str(), &existing)) {
        WNDCLASSW wc = {};
        wc.style = style;
        wc.lpfnWndProc = QxFontKeepingWndProc;
        wc.hInstance = instance;
        // A null cursor becomes the standard arrow in the class only; the name is formatted from
        // the null and keeps its short form.
        wc.hCursor = cursor ? cursor : ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        wc.hbrBackground = brush;
        wc.hIcon = icon;
        wc.lpszClassName = wide.c_str();
        if (!FwRegisterClass(&wc))
            FwThrowResourceException();
    }
    return wide;
}

bool IsLibraryClassNameAvailable(const char* name) {
    size_t prefix = std::strlen(kPrefix);
    if (!name || std::strncmp(name, kPrefix, prefix) != 0)
        return false;
    unsigned long long numbers[5] = {};
    int count = 0;
    const char* p = name + prefix;
    while (count < 5) {
        int digits = 0;
        unsigned long long value = 0;
        for (int d; (d = HexDigit(*p)) >= 0; ++p, ++digits) {
            // With any of the top four bits set, the next multiplication by 16 would lose them, so
            // a 17th significant digit is refused.
            if (value >> 60)
                return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        if (!digits)
            return false;
        numbers[count++] = value;
        if (*p != ':')
            break;
        ++p;
    }
    // Only the two forms the formatter writes are accepted, and the style must fit in 32 bits.
    if (*p || (count != 2 && count != 5) || numbers[1] > 0xFFFFFFFFull)
        return false;
    // Rebuilding the name catches what the parser lets through: upper-case digits, leading zeros,
    // a colon after the fifth number, or three trailing zeros that belong in the short form.
    // "Qfex:0400000:3" comes back as "Qfex:400000:3" and fails.
    if (FormatLibraryClassName(static_cast<UINT_PTR>(numbers[0]), static_cast<UINT>(numbers[1]),
                               static_cast<UINT_PTR>(numbers[2]), static_cast<UINT_PTR>(numbers[3]),
                               static_cast<UINT_PTR>(numbers[4])) != name)
        return false;
    try {
        MakeLibraryClassName(reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(numbers[0])),
                             static_cast<UINT>(numbers[1]), reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(numbers[2])),
                             reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(numbers[3])),
                             reinterpret_cast<HICON>(static_cast<UINT_PTR>(numbers[4])));
    } catch (CFwException* e) {
        // The exception arrives by pointer, so the handler has to release it.
        e->Delete();
        return false;
    }
    return true;
}
