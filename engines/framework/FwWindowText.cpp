/*
 * Reads and sets window text through the UTF-16 window functions, converting at the boundary for
 * 8-bit callers, and registers window classes on first use.
 */
#include "framework/FwWindowText.h"

#include <vector>

namespace {

std::vector<wchar_t> WindowTextWide(HWND hwnd) {
    const int length = hwnd ? ::GetWindowTextLengthW(hwnd) : 0;
    // The zero-filled vector has at least one element, so a null window or empty text gives a
    // valid empty string.
    std::vector<wchar_t> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
    if (length > 0) {
        ::GetWindowTextW(hwnd, text.data(), length + 1);
    }
    return text;
}

}  // namespace

CString FwGetWindowTextAnsi(HWND hwnd) {
    return CString(WindowTextWide(hwnd).data());
}

int FwCopyWindowTextAnsi(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    const int copied = FwWideToAnsi(buffer, WindowTextWide(hwnd).data(), size);
    // The terminating zero is taken off the converter's count: 4 becomes 3.
    return copied > 0 ? copied - 1 : 0;
}

void FwSetWindowTextAnsi(HWND hwnd, const char* text) {
    if (hwnd) {
        ::SetWindowTextW(hwnd, CString(text ? text : "").ToWide().c_str());
    }
}

FwWideName::FwWideName(const char* name) : m_name(name) {
    // A numeric id is no pointer to text and must not be read as a string.
    if (!IS_INTRESOURCE(name)) {
        m_wide = CString(name).ToWide();
    }
}

const wchar_t* FwWideName::Get() const {
    return IS_INTRESOURCE(m_name) ? reinterpret_cast<const wchar_t*>(m_name) : m_wide.c_str();
}

BOOL FwRegisterClass(WNDCLASSW* wndClass) {
    WNDCLASSW existing{};
    if (::GetClassInfoW(wndClass->hInstance, wndClass->lpszClassName, &existing)) {
        return TRUE;
    }
    return ::RegisterClassW(wndClass) != 0;
}
