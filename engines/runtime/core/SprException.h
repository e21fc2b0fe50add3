#pragma once
// The run time's error record (one per thread) and the exception it raises for
// type, range and null-object errors and for reading past a serialised block.
#include <cstdint>
#include <exception>
#include <string>

namespace qn::spr {

struct ErrorRecord {
    std::uint32_t first = 0;    // short code
    std::uint32_t second = 0;   // full code (HRESULT-like), 0 when none
    std::string source;         // where it was raised
};

// Codes of the errors the run time raises (first, second).
inline constexpr std::uint32_t kErrTypeFirst = 13;
inline constexpr std::uint32_t kErrType = 0x800A000Du;
inline constexpr std::uint32_t kErrRangeFirst = 6;
inline constexpr std::uint32_t kErrRange = 0x800A0006u;
inline constexpr std::uint32_t kErrPastEndFirst = 0x141;
inline constexpr std::uint32_t kErrPastEnd = 0x800A0141u;
inline constexpr std::uint32_t kErrNullObjectFirst = 0xFFFF;
inline constexpr std::uint32_t kErrNullObject = 0x8000FFFFu;   // E_UNEXPECTED

const ErrorRecord& GetError() noexcept;
void ClearError() noexcept;
// The code callers report for the current record: its second code when above
// 0xFFFF, else its first.
std::uint32_t CurrentErrorCode() noexcept;

}  // namespace qn::spr

class CSprException : public std::exception {
public:
    explicit CSprException(qn::spr::ErrorRecord record);
    const qn::spr::ErrorRecord& Record() const noexcept { return record_; }
    // The reporting rule of CurrentErrorCode applied to this exception's record.
    std::uint32_t Code() const noexcept;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    qn::spr::ErrorRecord record_;
    std::string what_;
};

namespace qn::spr {

// Stores the record as the thread's current error and throws it.
[[noreturn]] void Raise(std::uint32_t first, std::uint32_t second, const char* source);
[[noreturn]] void RaiseTypeError(const char* source);
[[noreturn]] void RaiseRangeError(const char* source);
[[noreturn]] void RaisePastEnd(const char* source);
[[noreturn]] void RaiseNullObject(const char* source);

// The run time's exception report: one line to the debug output sink.
void ReportException(const CSprException& e);
// Where debug lines go (stderr by default; the Win32 layer sends them to the debugger).
using DebugSink = void (*)(const char* line);
void SetDebugSink(DebugSink sink) noexcept;
void WriteDebugLine(const char* line);

// Start-up mode and option word, kept for whoever asks.
void SetMode(std::uint32_t mode) noexcept;
std::uint32_t GetMode() noexcept;
void SetOptions(std::uint32_t options) noexcept;
std::uint32_t GetOptions() noexcept;

}  // namespace qn::spr
