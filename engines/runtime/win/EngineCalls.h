#pragma once
// Calls on engine data objects and on automation objects by member name.
// Values and strings themselves: runtime/core/SprData.h, SprString.h, and
// SprStringOps.h (SetSprStringText, SprDataToString).
#include <type_traits>

#include <windows.h>
#include <oaidl.h>

#include "runtime/core/SprData.h"

// Calls a data object (tag 18 or 19) with n arguments; one integer or name
// argument reads that element into result. Anything else answers false with
// result empty. The run time's CSprException passes through (after the
// argument pack is freed); a framework exception answers false.
bool SprCallObject(const CSprData& object, CSprData& result, int n, const CSprData* args);
template <typename... Args>
    requires(std::is_same_v<Args, CSprData> && ...)
bool SprCallObject(const CSprData& object, CSprData& result, const Args&... args) {
    const CSprData pack[] = {args...};
    return SprCallObject(object, result, static_cast<int>(sizeof...(Args)), pack);
}
// The same answering 0 success, 1 failure, 2 a framework exception was caught.
int SprCallObjectStatus(const CSprData& object, CSprData& result, int n, const CSprData* args);

// Member calls by name without catching: an unknown name or a failed call
// answers false; a null object raises the framework's OLE exception with
// E_UNEXPECTED.
bool SprInvokePut(IDispatch* object, const char16_t* name, int n, CSprData* values);
bool SprInvokeGet(IDispatch* object, const char16_t* name, CSprData& out, int n, CSprData* values);
bool SprInvoke(IDispatch* object, const char16_t* name, CSprData* out, int n, CSprData* values);

// Member calls by name (an empty name is the shared empty text); true on success.
bool SprPutProperty(IDispatch* dispatch, const char16_t* name, int n, CSprData* args);
bool SprGetProperty(IDispatch* dispatch, const char16_t* name, CSprData& result, int n, CSprData* args);
bool SprCallMethod(IDispatch* dispatch, const char16_t* name, CSprData& result, int n, CSprData* args);
// -1 without a dispatch; 0 on success; a run-time error gives the code of the
// error record (its second code when above 0xFFFF, else its first); another
// framework exception its OLE status, or -1.
int SprPutPropertyChecked(IDispatch* dispatch, const char16_t* name, int n, CSprData* args);
// Packs the n arguments into one list value and invokes the object's default member with it.
bool SprInvokeWithArray(IDispatch* object, CSprData& result, int n, const CSprData* args);
