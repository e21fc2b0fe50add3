#include "address/tools/AllowedCharsEdit.h"

#include <commctrl.h>

#include <string>

namespace {

constexpr UINT_PTR kSubclassId = 0x4143;

std::wstring Kept(const std::wstring& text, const wchar_t* allowed)
{
    std::wstring kept;
    for (wchar_t c : text)
        if (std::wstring_view(allowed).find(c) != std::wstring_view::npos)
            kept += c;
    return kept;
}

std::wstring ClipboardText(HWND owner)
{
    std::wstring text;
    if (!::OpenClipboard(owner))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    ::CloseClipboard();
    return text;
}

LRESULT CALLBACK FilterProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    const auto* allowed = reinterpret_cast<const wchar_t*>(data);
    if (message == WM_CHAR && wParam >= 0x20 && std::wstring_view(allowed).find(static_cast<wchar_t>(wParam)) == std::wstring_view::npos) {
        ::MessageBeep(MB_OK);
        return 0;
    }
    if (message == WM_PASTE) {
        const std::wstring text = Kept(ClipboardText(edit), allowed);
        ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(edit, FilterProc, kSubclassId);
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void KeepEditToChars(HWND edit, const wchar_t* allowed)
{
    ::SetWindowSubclass(edit, FilterProc, kSubclassId, reinterpret_cast<DWORD_PTR>(allowed));
}
