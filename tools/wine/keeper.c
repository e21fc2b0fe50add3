/* Keeps one Wine process alive for a whole test run, with its output on
   /dev/null: otherwise Wine's services inherit the pipes of the first test
   and every test waits for them to close. */
#include <windows.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    HANDLE stop = CreateEventW(NULL, TRUE, FALSE, L"Local\\PortacdWineKeeperStop");
    if (stop == NULL || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0; /* another keeper holds the session */
    GetDesktopWindow();
    if (argc > 1) {
        FILE* f = fopen(argv[1], "w");
        if (f) { fputs("ready\n", f); fclose(f); }
    }
    WaitForSingleObject(stop, INFINITE);
    return 0;
}
