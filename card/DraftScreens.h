#pragma once
// The settings screen an unfinished card records: the screen's command as a
// small number in the header, and back.
#include <windows.h>

// The number of a settings-screen command; 14 for the list screen while the
// floating address card is open; 0 for no screen or a command not listed.
int DraftScreenIndex(UINT command, bool floatingCardOpen);
// The command of a recorded number (14 gives the list screen); 0 for 0 and
// numbers not listed.
UINT DraftScreenCommand(int index);
