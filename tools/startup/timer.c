/* Times a program from its start until its first visible top-level window
   has been painted (it answers a message after showing), then sends it each
   command given after the window class in turn and times each until the
   window has painted what it changed; then closes it and waits for it to
   end. Prints one line for the start and one per command:
     start <ms> windows <n>
     command <id> <ms> windows <n>
   where windows counts the program's windows then (top-level and children,
   shown or hidden).
   usage: startup-timer.exe "command line" [window class [command id ...]] */
#include <stdio.h>
#include <stdlib.h>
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

typedef struct {
    DWORD pid;
    int count;
} Count;

/* With STARTUP_TIMER_LIST set, each window counted is listed on stderr. */
static void List(HWND hwnd) {
    if (!getenv("STARTUP_TIMER_LIST"))
        return;
    char cls[128] = "", parent[128] = "", text[64] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    GetClassNameA(GetParent(hwnd), parent, sizeof parent);
    GetWindowTextA(hwnd, text, sizeof text);
    fprintf(stderr, "window %s in %s%s \"%s\" id %ld\n", cls, parent, IsWindowVisible(hwnd) ? " shown" : "",
            text, (long)GetWindowLongPtrA(hwnd, GWLP_ID));
}

static BOOL CALLBACK CountChild(HWND hwnd, LPARAM param) {
    List(hwnd);
    ++((Count*)param)->count;
    return TRUE;
}

static BOOL CALLBACK CountTop(HWND hwnd, LPARAM param) {
    Count* c = (Count*)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == c->pid) {
        List(hwnd);
        ++c->count;
        EnumChildWindows(hwnd, CountChild, param);
    }
    return TRUE;
}

static int CountWindows(DWORD pid) {
    Count c = {pid, 0};
    EnumWindows(CountTop, (LPARAM)&c);
    return c.count;
}

/* Waits until the window's thread has handled what was sent before and has
   painted every window it left to paint. */
static void WaitPainted(HWND hwnd) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer);
    RedrawWindow(hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer);
}

static double Ms(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER freq) {
    return (double)(to.QuadPart - from.QuadPart) * 1000.0 / (double)freq.QuadPart;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: startup-timer \"command line\" [window class [command id ...]]\n");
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
    printf("start %.1f windows %d\n", Ms(start, end, freq), CountWindows(pi.dwProcessId));
    if (argc > 3) {
        /* What the start left to do (posted work, the first paint) is done
           before the first command is timed. */
        Sleep(500);
        WaitPainted(s.found);
    }
    for (int i = 3; i < argc; ++i) {
        const WPARAM command = (WPARAM)strtoul(argv[i], NULL, 10);
        QueryPerformanceCounter(&start);
        SendMessageTimeoutA(s.found, WM_COMMAND, command, 0, SMTO_NORMAL, 30000, &answer);
        WaitPainted(s.found);
        QueryPerformanceCounter(&end);
        printf("command %lu %.1f windows %d\n", (unsigned long)command, Ms(start, end, freq),
               CountWindows(pi.dwProcessId));
    }
    fflush(stdout);
    PostMessageA(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
    } else {
        FILETIME created, exited, kernel, user;
        if (GetProcessTimes(pi.hProcess, &created, &exited, &kernel, &user)) {
            const ULONGLONG k = ((ULONGLONG)kernel.dwHighDateTime << 32) | kernel.dwLowDateTime;
            const ULONGLONG u = ((ULONGLONG)user.dwHighDateTime << 32) | user.dwLowDateTime;
            printf("cpu %.0f\n", (double)(k + u) / 10000.0);
        }
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
