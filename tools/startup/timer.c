/* Times a program from its start until its first screen is shown and
   painted, then sends it each command given after the window class in turn
   and times each until the screen it brings is shown and painted; then
   closes it and waits for it to end. Prints one line for the start and one
   per command, and the program's processor time (user and kernel) up to
   its first screen:
     start <ms> windows <n>
     cpu <ms>
     command <id> <ms> windows <n>
   where windows counts the program's windows at that moment (top-level and
   children, shown or hidden).

   The end of a screen is watched from outside, the same way for every
   program: the program's visible windows (top-level and children), their
   places and whether each still has a part to paint (its update region) are
   looked at every few milliseconds (a command's time counts from its
   sending, and at least to when the program has handled it). The screen is
   done when, after the window of the given class shows, that look has not
   changed for a settling time with nothing left to paint; the figure is the
   time of its last change. One look at a window asks the wineserver four
   times (about 12 ms for 60 shown windows under Wine, so a figure may end
   that much after the change), and the program is woken by some of the
   asks: its processor time is read at the last change, not after the
   settling time, which would count the looks and its work while idle. A window's last paint counts to when it takes its update region
   (BeginPaint), not to the end of its drawing. A question to the program
   (a sent WM_NULL, WaitForInputIdle) is no measure: it is answered wherever
   the program looks at its queue, which may be half-way through making its
   screen or after the work it does while idle.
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

static double Ms(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER freq) {
    return (double)(to.QuadPart - from.QuadPart) * 1000.0 / (double)freq.QuadPart;
}

/* What the screen shows, in short: a hash of the program's visible windows
   with their places and whether each has a part left to paint. */
typedef struct {
    DWORD pid;
    unsigned long long hash;
    int dirty;
} Look;

static void Mix(Look* look, unsigned long long value) {
    look->hash = (look->hash ^ value) * 1099511628211ULL;
}

static int Contains(const RECT* outer, const RECT* inner) {
    return outer->left <= inner->left && outer->top <= inner->top && outer->right >= inner->right &&
           outer->bottom >= inner->bottom;
}

/* A shown window at its place `r` and the shown children it leaves in sight:
   a child wholly under a sibling above it (a maximized MDI child over the
   others) is not looked at, nor are its own. */
static void LookAt(Look* look, HWND hwnd, const RECT* r) {
    const int dirty = GetUpdateRect(hwnd, NULL, FALSE) != 0;
    look->dirty += dirty;
    Mix(look, (unsigned long long)(ULONG_PTR)hwnd);
    Mix(look, ((unsigned long long)(unsigned)r->left << 32) | (unsigned)r->top);
    Mix(look, ((unsigned long long)(unsigned)r->right << 32) | (unsigned)r->bottom);
    Mix(look, (unsigned long long)dirty);
    RECT above[64];
    int n = 0;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT c;
        GetWindowRect(child, &c);
        int covered = 0;
        for (int i = 0; i < n && !covered; ++i)
            covered = Contains(&above[i], &c);
        if (covered)
            continue;
        if (n < (int)(sizeof above / sizeof above[0]))
            above[n++] = c;
        LookAt(look, child, &c);
    }
}

static BOOL CALLBACK LookAtTop(HWND hwnd, LPARAM param) {
    Look* look = (Look*)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == look->pid && IsWindowVisible(hwnd)) {
        RECT r;
        GetWindowRect(hwnd, &r);
        LookAt(look, hwnd, &r);
    }
    return TRUE;
}

static Look LookAtProgram(DWORD pid) {
    Look look = {pid, 14695981039346656037ULL, 0};
    EnumWindows(LookAtTop, (LPARAM)&look);
    return look;
}

enum { PollMs = 2, SettleMs = 1000, GiveUpMs = 60000 };

static double ProcessorMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return -1;
    const ULONGLONG k = ((ULONGLONG)kernel.dwHighDateTime << 32) | kernel.dwLowDateTime;
    const ULONGLONG u = ((ULONGLONG)user.dwHighDateTime << 32) | user.dwLowDateTime;
    return (double)(k + u) / 10000.0;
}

/* Waits until the program's screen has settled (above) and the window of the
   class is shown; returns the time of the screen's last change, counted from
   `from`, and the program's windows and processor time then; -1 when it
   never settles or the program ends. The look before is `seen`, updated. */
static double WaitSettled(Search* s, HANDLE process, Look* seen, LARGE_INTEGER from, LARGE_INTEGER freq,
                          int* windows, double* cpu) {
    LARGE_INTEGER now, changed;
    QueryPerformanceCounter(&changed);
    *windows = CountWindows(s->pid);
    *cpu = ProcessorMs(process);
    for (;;) {
        if (!s->found)
            EnumWindows(FindShown, (LPARAM)s);
        const Look look = LookAtProgram(s->pid);
        QueryPerformanceCounter(&now);
        if (look.hash != seen->hash || look.dirty != seen->dirty) {
            *seen = look;
            changed = now;
            *windows = CountWindows(s->pid);
            *cpu = ProcessorMs(process);
        } else if (s->found && !look.dirty && Ms(changed, now, freq) >= SettleMs) {
            return Ms(from, changed, freq);
        }
        if (Ms(from, now, freq) >= GiveUpMs || WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
            return -1;
        Sleep(PollMs);
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: startup-timer \"command line\" [window class [command id ...]]\n");
        return 2;
    }
    LARGE_INTEGER freq, start;
    QueryPerformanceFrequency(&freq);
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(NULL, argv[1], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "startup-timer: cannot start %s (%lu)\n", argv[1], GetLastError());
        return 1;
    }
    Search s = {pi.dwProcessId, argc > 2 ? argv[2] : NULL, NULL};
    Look seen = {pi.dwProcessId, 0, 0};
    int windows = 0;
    double cpu = 0;
    const double started = WaitSettled(&s, pi.hProcess, &seen, start, freq, &windows, &cpu);
    if (started < 0) {
        fprintf(stderr, "startup-timer: %s\n", s.found ? "the screen did not settle" : "no window");
        TerminateProcess(pi.hProcess, 1);
        return 1;
    }
    printf("start %.1f windows %d\ncpu %.0f\n", started, windows, cpu);
    for (int i = 3; i < argc; ++i) {
        const WPARAM command = (WPARAM)strtoul(argv[i], NULL, 10);
        DWORD_PTR answer = 0;
        QueryPerformanceCounter(&start);
        SendMessageTimeoutA(s.found, WM_COMMAND, command, 0, SMTO_NORMAL, 30000, &answer);
        const double took = WaitSettled(&s, pi.hProcess, &seen, start, freq, &windows, &cpu);
        if (took < 0) {
            fprintf(stderr, "startup-timer: the screen did not settle after command %lu\n", (unsigned long)command);
            break;
        }
        printf("command %lu %.1f windows %d\n", (unsigned long)command, took, windows);
    }
    fflush(stdout);
    PostMessageA(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
