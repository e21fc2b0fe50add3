#pragma once
// Arguments of engine calls: typed descriptors turned into one shared array of
// values, released after every call.
//   CSprData* a = GetSprArgs(n); ConvertSprArgs(a, n, descriptors);
//   ...call the run time with a, n...; ReleaseSprArgs(n);   (also on exceptions)
#include <cstdint>

#include "framework/String.h"
#include "runtime/core/SprData.h"

struct SprArgValue {
    std::uint32_t kind;      // the tag to produce, 1-23
    std::uint32_t subKind;   // kind 10: 1 packed word, 2 framework time
    union {
        std::int32_t i;      // kinds 2, 5
        std::int8_t c;       // kind 3
        std::int16_t s;      // kind 4
        float f;             // kind 6
        double d;            // kind 7
        const void* p;       // kinds 8-16, 19, 22, 23
        std::uint64_t raw;
    } payload;
};
static_assert(sizeof(SprArgValue::payload) == 8, "an 8-byte payload");

// The shared array (user-interface thread only): 2 elements at first, or n
// when more; replaced by a larger one when n exceeds the capacity, else
// returned as it is.
CSprData* GetSprArgs(int n);
int SprArgsCapacity() noexcept;
// SprValueToData for each of the n descriptors; the last result (0 when n <= 0).
int ConvertSprArgs(CSprData* array, int n, const SprArgValue* const* descriptors);
// Writes the element from the descriptor (the element is taken as fresh). An
// unknown kind or sub-kind leaves it as it was. Returns 0.
int SprValueToData(CSprData& element, const SprArgValue& descriptor);
// Releases the owned values among the first n elements and resets all n to 0x00400001.
void ReleaseSprArgs(int n);
// The decimal text of a tag-5 value, in the ANSI code page.
void FormatSprInt(int value, CString& out);

// Counted value arrays (count in the word before element 0): release every
// element and free the array. The global one is the shared argument array.
void ReleaseSprDataArray(CSprData* array, unsigned flags = 0);
void ReleaseGlobalSprDataArray();
