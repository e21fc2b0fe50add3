#pragma once
// What a book dialog ends with when it cannot read what it shows (the
// engine refused): its caller reports the engine's error rather than a cancel.
#include <windows.h>

inline constexpr INT_PTR kDialogFailed = 3;
