/*
 * Gives the text control tests a parent that records notifications, and helpers for input,
 * clipboard and text conversion. A control's event goes through the event map to a handler that
 * appends it to the parent's list, while readings arrive as WM_NOTIFY in the window procedure. The
 * clipboard helpers return an empty string when the clipboard cannot be opened or lacks the
 * format.
 */
#include "TextControlTestSupport.h"

#include "DialogTestKit.h"
#include "controls/dialog/text/QNEditText.h"
#include "uilib/controls/QxControlClass.h"

// Answers the font request with the dialog font. Reading notifications are stored and end here;
// other messages go on to the base class.
LRESULT TextEventParent::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETFONT)
        return reinterpret_cast<LRESULT>(TestDialogFont());
    if (msg == WM_NOTIFY) {
        auto* record = reinterpret_cast<const QxReadingNotify*>(lParam);
        if (record && record->code == kQxNotifyReading) {
            // A null reading is stored as "(null)", so a test can tell it from an empty one.
            readings.push_back(record->reading ? record->reading : L"(null)");
            return 0;
        }
    }
    return CFwWnd::WindowProc(msg, wParam, lParam);
}

// Each entry covers control ids 1 to 0xFFFF, so one parent serves many controls and the handler
// receives the id.
FW_BEGIN_EVENTSINK_MAP(TextEventParent, CFwWnd)
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, 1, OnEvent1, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, 2, OnEvent2, reinterpret_cast<const BYTE*>("\x03\x03"))
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, 3, OnEvent3, reinterpret_cast<const BYTE*>("\x03"))
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, 4, OnEvent4, reinterpret_cast<const BYTE*>("\x03\x0B"))
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, 5, OnEvent5, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, 8, OnEvent8, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(TextEventParent, 1, 0xFFFF, -602, OnKeyDown, reinterpret_cast<const BYTE*>("\x42\x02"))
FW_END_EVENTSINK_MAP()

bool CreateTextParent(TextEventParent& parent, int width, int height) {
    return CreateTestParent(parent, 20, 20, width, height);
}

HWND CreateTextControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy, DWORD style) {
    return CreateTableControl(parent, className, id, x, y, cx, cy, style);
}

void TypeText(HWND window, const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p) {
        char bytes[4] = {};
        // Converts one UTF-16 unit at a time: あ gives the bytes 0x82 0xA0 and so two WM_CHAR
        // messages.
        int n = ::WideCharToMultiByte(932, 0, p, 1, bytes, sizeof bytes, nullptr, nullptr);
        for (int i = 0; i < n; ++i)
            ::SendMessageA(window, WM_CHAR, static_cast<BYTE>(bytes[i]), 1);
    }
}

std::wstring ClipboardUnicode() {
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

std::string ClipboardAnsi() {
    std::string text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

std::string Utf8(const std::wstring& text) {
    // The length is passed explicitly, so no terminator is counted; an empty text gives 0 and an
    // empty result.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}
