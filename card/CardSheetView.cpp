#include "card/CardSheetView.h"

#include <algorithm>
#include <string>

#include "card/CardOutlinePainter.h"

namespace {

constexpr int kTabStripHeight = 25;

std::wstring Caption(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return {};
    std::wstring text = record->side == 1 ? L"うら面" : L"おもて面";
    if (record->title.length > 0 && record->title.text)
        text += L"：" + std::wstring(record->title.text, static_cast<size_t>(record->title.length));
    if (PCX_GetEditFlag(document))
        text += L" *";
    return text;
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT client;
    ::GetClientRect(window, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    PCXDOC document = CardSheetViewDocument(window);
    RECT box = client;
    ::InflateRect(&box, -16, -16);
    box.top += 20;
    PaintCardOutline(dc, box, document);
    const std::wstring caption = Caption(document);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOW));
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    RECT line{client.left + 16, client.top + 8, client.right - 16, client.top + 28};
    ::DrawTextW(dc, caption.c_str(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::EndPaint(window, &ps);
}

LRESULT CALLBACK SheetViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        ::SetFocus(window);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

bool RegisterViewClass() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = &SheetViewProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        wc.lpszClassName = kCardSheetViewClass;
        return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

}  // namespace

HWND CreateCardSheetView(HWND parent, UINT id, PCXDOC document) {
    if (!parent || !RegisterViewClass())
        return nullptr;
    RECT client{};
    ::GetClientRect(parent, &client);
    HWND view = ::CreateWindowExW(0, kCardSheetViewClass, L"", WS_CHILD, 0, kTabStripHeight, client.right,
                                  std::max(0L, client.bottom - kTabStripHeight), parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                  nullptr);
    if (view)
        ::SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(document));
    return view;
}

void RefreshCardSheetView(HWND view) {
    if (PCXDOC document = CardSheetViewDocument(view)) {
        ::SetWindowTextW(view, Caption(document).c_str());
        ::InvalidateRect(view, nullptr, TRUE);
    }
}

PCXDOC CardSheetViewDocument(HWND view) {
    wchar_t name[32] = {};
    if (!view || !::GetClassNameW(view, name, 32) || std::wstring(name) != kCardSheetViewClass)
        return nullptr;
    return reinterpret_cast<PCXDOC>(::GetWindowLongPtrW(view, GWLP_USERDATA));
}
