/*
 * Keeps the last error of each thread and throws it as a C++ exception. The typed raisers go
 * through Raise, which stores the record for GetError and throws it as well; catching the
 * exception leaves the stored record in place until ClearError or the next raise. The debug sink,
 * mode and options are process-wide instead.
 */
#include "runtime/core/SprException.h"

#include <cstdio>
#include <utility>

namespace qn::spr {
namespace {

thread_local ErrorRecord t_error;

void StderrSink(const char* line) { std::fputs(line, stderr); }

DebugSink g_sink = &StderrSink;
std::uint32_t g_mode = 0;
std::uint32_t g_options = 0;

// The second code wins only above 0xFFFF: {13, 0x800A000D} gives 0x800A000D, {13, 0} gives 13.
std::uint32_t CodeOf(const ErrorRecord& r) noexcept { return r.second > 0xFFFF ? r.second : r.first; }

}  // namespace

const ErrorRecord& GetError() noexcept { return t_error; }

void ClearError() noexcept {
    t_error.first = 0;
    t_error.second = 0;
    t_error.source.clear();
}

std::uint32_t CurrentErrorCode() noexcept { return CodeOf(t_error); }

void Raise(std::uint32_t first, std::uint32_t second, const char* source) {
    ErrorRecord record{first, second, source ? source : ""};
    // Copied before the move below, so the thread keeps its own record while the exception carries
    // another.
    t_error = record;
    throw CSprException(std::move(record));
}

void RaiseTypeError(const char* source) { Raise(kErrTypeFirst, kErrType, source); }
void RaiseRangeError(const char* source) { Raise(kErrRangeFirst, kErrRange, source); }
void RaisePastEnd(const char* source) { Raise(kErrPastEndFirst, kErrPastEnd, source); }
void RaiseNullObject(const char* source) { Raise(kErrNullObjectFirst, kErrNullObject, source); }

void ReportException(const CSprException& e) {
    char line[256];
    std::snprintf(line, sizeof line, "data run time error 0x%08X (%u) in %s\n",
                  static_cast<unsigned>(e.Record().second), static_cast<unsigned>(e.Record().first),
                  e.Record().source.c_str());
    WriteDebugLine(line);
}

// Null restores stderr, so WriteDebugLine can call g_sink without a test.
void SetDebugSink(DebugSink sink) noexcept { g_sink = sink ? sink : &StderrSink; }
void WriteDebugLine(const char* line) { g_sink(line); }

void SetMode(std::uint32_t mode) noexcept { g_mode = mode; }
std::uint32_t GetMode() noexcept { return g_mode; }
void SetOptions(std::uint32_t options) noexcept { g_options = options; }
std::uint32_t GetOptions() noexcept { return g_options; }

}  // namespace qn::spr

CSprException::CSprException(qn::spr::ErrorRecord record) : record_(std::move(record)) {
    char text[128];
    // Reads record_, as the parameter has been moved from; snprintf cuts a long source to fit.
    std::snprintf(text, sizeof text, "data run time error 0x%08X in %s", static_cast<unsigned>(record_.second),
                  record_.source.c_str());
    what_ = text;
}

std::uint32_t CSprException::Code() const noexcept { return qn::spr::CodeOf(record_); }
