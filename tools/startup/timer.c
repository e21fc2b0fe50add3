/* Times a program from its start until its first visible top-level window
   has been painted (it answers a message after showing), then closes it and
   waits for it to end. Prints the milliseconds on one line.
   usage: startup-timer.exe "command line" [window class] */
#include <stdio.h>
#include <windows.h>

typedef struct {
    DWORD pid;
    const char* cls;
    HWND found;
} Search;

static BOOL CALLBACK FindShown(HWND hwnd, LPARAM param) {
    Search* s = (Search*)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[128] = "";
    if (s->cls)
        GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == s->pid && IsWindowVisible(hwnd) && (!s->cls || lstrcmpA(cls, s->cls) == 0)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: startup-timer \"command line\"\n");
        return 2;
    }
    LARGE_INTEGER freq, start, end;
    QueryPerformanceFrequency(&freq);
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(NULL, argv[1], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "startup-timer: cannot start %s (%lu)\n", argv[1], GetLastError());
        return 1;
    }
    Search s = {pi.dwProcessId, argc > 2 ? argv[2] : NULL, NULL};
    for (int i = 0; i < 60000 && !s.found; ++i) {
        EnumWindows(FindShown, (LPARAM)&s);
        if (!s.found)
            Sleep(1);
    }
    /* The window is up once its thread answers after showing it. */
    DWORD_PTR answer = 0;
    if (s.found)
        SendMessageTimeoutA(s.found, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer);
    QueryPerformanceCounter(&end);
    if (!s.found) {
        fprintf(stderr, "startup-timer: no window\n");
        TerminateProcess(pi.hProcess, 1);
        return 1;
    }
    PostMessageA(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    printf("%.1f\n", (double)(end.QuadPart - start.QuadPart) * 1000.0 / (double)freq.QuadPart);
    return 0;
}
