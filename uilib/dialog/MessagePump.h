#pragma once
// Lets a long pass on the user-interface thread keep its windows alive: the
// thread's waiting messages go through between its steps.
#include <windows.h>

// Dispatches every waiting message of the thread, a key for `dialog` to its
// own key handling first. Stops early once *stop turns true. False when the
// program is ending: WM_QUIT is put back for the main loop.
bool PumpWaitingMessages(HWND dialog, const bool* stop = nullptr);
