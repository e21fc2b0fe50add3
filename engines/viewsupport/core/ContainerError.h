#pragma once
// Results of the document container and of atomic saves, and the library
// status (HRESULT) each one is reported as.
#include <cstdint>

namespace qn::vda {

enum class ContainerError : int {
    Ok = 0,
    NotFound,            // the file does not exist
    IoError,             // it exists but cannot be read or written
    NotContainer,        // not one of our containers (wrong magic, too short for one)
    Corrupt,             // truncated, or a checksum or structure check failed
    UnsupportedVersion,  // written by a newer container version
    PasswordRequired,    // a stream of a protected file before CheckPassword
    WrongPassword,
    NoSuchStream,
    InvalidArgument,     // writer: unusable class or stream name
    DiskFull,
};

const char* ContainerErrorName(ContainerError error);

// Library statuses the callers map to their codes (negative = failure).
namespace VdaStatus {
inline constexpr std::int32_t Ok = 0;
inline constexpr std::int32_t FileNotFound = static_cast<std::int32_t>(0x80030002u);
inline constexpr std::int32_t OutOfMemory = static_cast<std::int32_t>(0x8007000Eu);
inline constexpr std::int32_t FileExists = static_cast<std::int32_t>(0x80030050u);
inline constexpr std::int32_t InvalidParameter = static_cast<std::int32_t>(0x80030057u);
inline constexpr std::int32_t InvalidName = static_cast<std::int32_t>(0x800300FCu);
inline constexpr std::int32_t AccessDenied = static_cast<std::int32_t>(0x80030106u);
inline constexpr std::int32_t OpenFailed = static_cast<std::int32_t>(0x800F0000u);
inline constexpr std::int32_t NotOurDocument = static_cast<std::int32_t>(0x800F0006u);
inline constexpr std::int32_t IsFolder = static_cast<std::int32_t>(0x800F000Du);
inline constexpr std::int32_t VersionTooNew = static_cast<std::int32_t>(0x800F000Eu);
inline constexpr std::int32_t DiskFull = static_cast<std::int32_t>(0x800F0016u);
inline constexpr std::int32_t PathIsFolderOther = static_cast<std::int32_t>(0x800F001Eu);
inline constexpr std::int32_t FolderMissing = static_cast<std::int32_t>(0x800F0021u);
inline constexpr std::int32_t PasswordRefused = static_cast<std::int32_t>(0x800F0034u);
inline constexpr std::int32_t PasswordRequired = static_cast<std::int32_t>(0x800F0035u);
inline constexpr std::int32_t PasswordCancelled = static_cast<std::int32_t>(0x800F0036u);
inline constexpr std::int32_t ClassMismatch = static_cast<std::int32_t>(0x800F003Au);
inline constexpr std::int32_t NotInitialised = static_cast<std::int32_t>(0x800FF000u);
}  // namespace VdaStatus

// The status a container result is reported as (Ok -> 0).
std::int32_t ToVdaStatus(ContainerError error);

}  // namespace qn::vda
