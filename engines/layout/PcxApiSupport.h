#pragma once
// Shared by the files of the C interface: handle checks, last-error rules and
// the boundary that keeps exceptions inside the engine.
#include <cstdint>
#include <new>
#include <string_view>

#include "layout/Pcx.h"
#include "layout/core/Document.h"
#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordText.h"

namespace qn::pcx::api {

inline Engine& TheEngine() { return Engine::Instance(); }

inline PCXDOC HandleOf(Document* d) { return reinterpret_cast<PCXDOC>(d); }

// Runs body(document) for a live handle; an invalid handle stores the "no
// document" code as the process's last error and answers failure.
template <typename R, typename F>
R WithDoc(PCXDOC handle, R failure, F&& body)
{
    Document* d = TheEngine().Find(handle);
    if (!d) {
        TheEngine().processLastError = kInvalidArgument;
        return failure;
    }
    try {
        return body(*d);
    } catch (const std::bad_alloc&) {
        d->lastError = kOutOfMemory;
    } catch (...) {
        d->lastError = kInvalidArgument;
    }
    return failure;
}

template <typename F>
void WithDocVoid(PCXDOC handle, F&& body)
{
    WithDoc(handle, 0, [&](Document& d) {
        body(d);
        return 0;
    });
}

// Stores the code as the last error; a flag result: 1 for success.
inline int Flag(Document& d, std::uint32_t code)
{
    d.lastError = code;
    return code == kOk ? 1 : 0;
}

// The same for process-wide calls.
template <typename R, typename F>
R Guarded(R failure, F&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        TheEngine().processLastError = kOutOfMemory;
    } catch (...) {
        TheEngine().processLastError = kInvalidArgument;
    }
    return failure;
}

// Calls whose behaviour comes with a later part of the engine (drawing, the
// view, printing) answer failure with the generic code until then.
template <typename R>
R NotAvailable(PCXDOC handle, R failure)
{
    return WithDoc(handle, failure, [&](Document& d) {
        d.lastError = kInvalidArgument;
        return failure;
    });
}

inline std::u16string_view View(const PcxChar* text) { return TextView(text); }

}  // namespace qn::pcx::api
