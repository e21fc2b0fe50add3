#include "card/FileDrag.h"

#include <shlobj.h>

#include <cstring>

#include "framework/FwOleDataSource.h"

bool TrackDragStart(HWND window) {
    POINT start{};
    ::GetCursorPos(&start);
    RECT tracker{start.x, start.y, start.x, start.y};
    ::InflateRect(&tracker, ::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    ::SetCapture(window);
    bool drag = false;
    for (bool tracking = true; tracking;) {
        if (::GetCapture() != window)
            break;
        MSG msg{};
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            ::ClientToScreen(msg.hwnd, &at);
            if (!::PtInRect(&tracker, at)) {
                drag = true;
                tracking = false;
            }
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            tracking = false;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                tracking = false;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    if (::GetCapture() == window)
        ::ReleaseCapture();
    return drag;
}

HGLOBAL MakeFileDropData(const std::wstring& path) {
    const SIZE_T names = (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names);
    if (!global)
        return nullptr;
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(global));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = POINT{0, 0};
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    ::GlobalUnlock(global);
    return global;
}

DWORD StartFileDrag(const std::wstring& path) {
    HGLOBAL global = MakeFileDropData(path);
    if (!global)
        return DROPEFFECT_NONE;
    CFwOleDataSource source;
    source.CacheGlobal(CF_HDROP, global);
    return source.DoDragDrop(DROPEFFECT_COPY);
}
