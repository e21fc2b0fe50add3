#pragma once
// The speed of a sample page's auto review, chosen from the menu under its
// speed button: five speeds from 速く (one second a picture) to 遅く (five).
#include <windows.h>

inline constexpr UINT kReviewSpeedCommands[5] = {43011, 43012, 43010, 43009, 43008};

// The seconds chosen, the current ones checked; 0 when the menu was closed
// without a choice.
int ChooseReviewSpeed(HWND owner, HWND button, int currentSeconds);
