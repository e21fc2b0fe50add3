#pragma once
// The stored properties both numeric edits read from a dialog's control
// data, with their defaults.
#include <windows.h>

class CFwPropExchange;

struct EditValueProperties {
    bool autoStepChange = false, changeEventDeter = false, offsetInput = false, spinButton = true;
    short figure = 8, digit = 0, sign = 0;
    long value = 0, min = 0, max = 10000, step = 1;

    // The stock properties (version 0x10007) are the caller's; false when
    // px is not loading.
    bool Load(CFwPropExchange* px);
};
