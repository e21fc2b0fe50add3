#pragma once
// Digit arithmetic of the numeric edits: their values are whole numbers
// scaled by a power of ten and limited to a count of digits.
#include <algorithm>
#include <climits>

// Digits of v written in decimal (0 has one).
inline int CountDecimalDigits(long long v) {
    v = v < 0 ? -v : v;
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

inline long long Power10(int n) {
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

inline long ClampValue(long long v, long lo, long hi) { return static_cast<long>(std::clamp<long long>(v, lo, hi)); }
