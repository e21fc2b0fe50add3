#pragma once
// A numeric property as the dispatch hands it: a 16-bit VT_I2 or a 32-bit
// value, read from the put's arguments or written to the get's answer.
#include <windows.h>

#include <cstdarg>

inline long ReadNumberArgument(VARTYPE type, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const long value = type == VT_I2 ? static_cast<short>(va_arg(copy, int)) : va_arg(copy, long);
    va_end(copy);
    return value;
}

inline void StoreNumberAnswer(void* value, VARTYPE type, long v) {
    if (type == VT_I2)
        *static_cast<short*>(value) = static_cast<short>(v);
    else
        *static_cast<long*>(value) = v;
}
