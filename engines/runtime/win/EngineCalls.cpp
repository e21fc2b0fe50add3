/*
 * Bridges engine code to data objects and to automation objects called by member name. Data object
 * calls go through CallDataObject, which passes on a packed copy of the arguments. Calls by name
 * share InvokeNamed but differ in how failure surfaces: InvokeOrThrow lets exceptions through,
 * while InvokeStatus and SprPutPropertyChecked turn a failed HRESULT into a raised run-time error,
 * catch it and clear the thread's error record. Framework exceptions are caught by pointer and
 * must be released with Delete.
 */
#include "runtime/win/EngineCalls.h"

#include <memory>

#include "framework/FwException.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"
#include "runtime/core/SprScratch.h"
#include "runtime/win/SprDispatch.h"

using namespace qn::spr;

namespace {

// An area from AllocArgs has its count in front of element 0, so only ReleaseArgs can find the
// elements and the true start of the allocation; plain delete would not do.
struct ArgsDeleter {
    void operator()(CSprData* p) const noexcept { ReleaseArgs(p); }
};
using ArgPack = std::unique_ptr<CSprData, ArgsDeleter>;

ArgPack Pack(int n, const CSprData* args) {
    // A negative n gives an empty area, and the loop then copies nothing.
    ArgPack pack(AllocArgs(static_cast<std::uint32_t>(n > 0 ? n : 0)));
    for (int i = 0; i < n; ++i) {
        CopyInto(pack.get() + i, &args[i]);
    }
    return pack;
}

// SprCallObjectStatus returns these numbers to its callers, so they must not change.
enum class CallStatus { kOk = 0, kFailed = 1, kFrameworkException = 2 };

CallStatus CallDataObject(const CSprData& object, CSprData& result, int n, const CSprData* args) {
    // Runs before object and args are read, so result must not be one of them: its value would
    // already be gone.
    result.Release();
    const std::uint32_t tag = object.Deref().Tag();
    if (tag != kTagFixedArray && tag != kTagAssoc) {
        return CallStatus::kFailed;
    }
    ArgPack pack = Pack(n, args);   // freed on every path, also when CSprException passes on
    try {
        return CallObject(&object, &result, n, pack.get()) ? CallStatus::kOk : CallStatus::kFailed;
    } catch (CFwException* e) {
        e->Delete();
        // A raise underneath may have left a record on this thread, which would outlive the
        // handled failure.
        ClearError();
        result.Release();
        return CallStatus::kFrameworkException;
    }
}

HRESULT InvokeNamed(IDispatch* dispatch, const char16_t* name, WORD kind, CSprData* result, int n, CSprData* args) {
    CSprString member;
    member.AssignW(name);
    return InvokeByName(dispatch, member, kind, args, n, result);
}

// Invoke by name; a failed call raises the run time's error with its status.
void InvokeOrRaise(IDispatch* dispatch, const char16_t* name, WORD kind, CSprData* result, int n, CSprData* args) {
    const HRESULT hr = InvokeNamed(dispatch, name, kind, result, n, args);
    if (FAILED(hr)) {
        // The low 16 bits become the short code: 0x80020003 is raised as first 3, second
        // 0x80020003.
        Raise(static_cast<std::uint32_t>(hr) & 0xFFFF, static_cast<std::uint32_t>(hr), "SprInvoke");
    }
}

bool InvokeStatus(IDispatch* dispatch, const char16_t* name, WORD kind, CSprData* result, int n, CSprData* args) {
    try {
        InvokeOrRaise(dispatch, name, kind, result, n, args);
        return true;
    } catch (const CSprException&) {
        ClearError();
    } catch (CFwException* e) {
        e->Delete();
        ClearError();
    }
    // Drops whatever a failed call may have left, so false comes with an empty result.
    if (result) {
        result->Release();
    }
    return false;
}

bool InvokeOrThrow(IDispatch* object, const char16_t* name, WORD kind, CSprData* out, int n, CSprData* values) {
    if (!object) {
        throw new CFwOleException(E_UNEXPECTED);
    }
    // Gives the call somewhere to put a result when the caller wants none, as SprInvokePut does.
    CSprData scratch;
    return SUCCEEDED(InvokeNamed(object, name, kind, out ? out : &scratch, n, values));
}

}  // namespace

bool SprInvokePut(IDispatch* object, const char16_t* name, int n, CSprData* values) {
    return InvokeOrThrow(object, name, kInvokePut, nullptr, n, values);
}

bool SprInvokeGet(IDispatch* object, const char16_t* name, CSprData& out, int n, CSprData* values) {
    return InvokeOrThrow(object, name, kInvokeGet, &out, n, values);
}

bool SprInvoke(IDispatch* object, const char16_t* name, CSprData* out, int n, CSprData* values) {
    return InvokeOrThrow(object, name, kInvokeMethod, out, n, values);
}

bool SprCallObject(const CSprData& object, CSprData& result, int n, const CSprData* args) {
    return CallDataObject(object, result, n, args) == CallStatus::kOk;
}

int SprCallObjectStatus(const CSprData& object, CSprData& result, int n, const CSprData* args) {
    return static_cast<int>(CallDataObject(object, result, n, args));
}

bool SprPutProperty(IDispatch* dispatch, const char16_t* name, int n, CSprData* args) {
    return InvokeStatus(dispatch, name, kInvokePut, nullptr, n, args);
}

bool SprGetProperty(IDispatch* dispatch, const char16_t* name, CSprData& result, int n, CSprData* args) {
    return InvokeStatus(dispatch, name, kInvokeGet, &result, n, args);
}

bool SprCallMethod(IDispatch* dispatch, const char16_t* name, CSprData& result, int n, CSprData* args) {
    return InvokeStatus(dispatch, name, kInvokeMethod, &result, n, args);
}

int SprPutPropertyChecked(IDispatch* dispatch, const char16_t* name, int n, CSprData* args) {
    if (!dispatch) {
        return -1;
    }
    try {
        InvokeOrRaise(dispatch, name, kInvokePut, nullptr, n, args);
        return 0;
    } catch (const CSprException& e) {
        // A failed HRESULT is above 0xFFFF, so it comes back whole as a negative int: 0x80020003
        // gives -2147352573.
        const auto code = static_cast<int>(e.Code());
        ClearError();
        return code;
    } catch (CFwException* e) {
        const auto* ole = dynamic_cast<CFwOleException*>(e);
        // Read before Delete, since e must not be used afterwards. A framework exception of
        // another kind gives -1, the same answer as a null dispatch.
        const int code = ole ? static_cast<int>(ole->m_sc) : -1;
        e->Delete();
        ClearError();
        return code;
    }
}

bool SprInvokeWithArray(IDispatch* object, CSprData& result, int n, const CSprData* args) {
    CSprData array;
    Assoc& list = array.MakeAssoc();
    for (int i = 0; i < n; ++i) {
        // Keys start at 1, so args[0] is stored under 1; with n of 0 or less the record stays
        // empty.
        list.Insert(Key::Int(i + 1)) = args[i];
    }
    return SUCCEEDED(InvokeDefaultWithArray(object, array, &result));
}
