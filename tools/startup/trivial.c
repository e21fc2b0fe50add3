/* The smallest Win32 program that opens a main window: the baseline that
   tools/bench-startup times PORTACD.exe against. */
#include <windows.h>

static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    /* Posting the quit message makes GetMessageW return 0 and so ends the loop in WinMain;
       otherwise the process would outlive its window. */
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
    (void)previous;
    (void)line;
    WNDCLASSW cls = {0};
    cls.lpfnWndProc = Proc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursor(NULL, IDC_ARROW);
    /* A system colour stands in for a brush as its index plus one, so index 0 is not taken for no
       brush. */
    cls.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    cls.lpszClassName = L"StartupBaseline";
    RegisterClassW(&cls);
    HWND hwnd = CreateWindowW(L"StartupBaseline", L"baseline", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              800, 600, NULL, NULL, instance, NULL);
    ShowWindow(hwnd, show);
    /* Paints now if anything is invalid, ahead of the message loop. */
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
