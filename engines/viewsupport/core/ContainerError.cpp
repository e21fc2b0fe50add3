/*
 * Translates container results into two other forms: a text that mirrors the enumerator's name,
 * and the status number reported to callers. Neither switch has a default label, so a new
 * enumerator needs a case in both; a value without one reaches the return after the switch.
 */
#include "viewsupport/core/ContainerError.h"

namespace qn::vda {

const char* ContainerErrorName(ContainerError error)
{
    switch (error) {
    case ContainerError::Ok: return "Ok";
    case ContainerError::NotFound: return "NotFound";
    case ContainerError::IoError: return "IoError";
    case ContainerError::NotContainer: return "NotContainer";
    case ContainerError::Corrupt: return "Corrupt";
    case ContainerError::UnsupportedVersion: return "UnsupportedVersion";
    case ContainerError::PasswordRequired: return "PasswordRequired";
    case ContainerError::WrongPassword: return "WrongPassword";
    case ContainerError::NoSuchStream: return "NoSuchStream";
    case ContainerError::InvalidArgument: return "InvalidArgument";
    case ContainerError::DiskFull: return "DiskFull";
    }
    return "?";
}

std::int32_t ToVdaStatus(ContainerError error)
{
    switch (error) {
    case ContainerError::Ok: return VdaStatus::Ok;
    case ContainerError::NotFound: return VdaStatus::FileNotFound;
    case ContainerError::IoError: return VdaStatus::OpenFailed;
    // A damaged file of ours is reported like any file that is not ours.
    case ContainerError::NotContainer:
    case ContainerError::Corrupt: return VdaStatus::NotOurDocument;
    case ContainerError::UnsupportedVersion: return VdaStatus::VersionTooNew;
    case ContainerError::PasswordRequired: return VdaStatus::PasswordRequired;
    case ContainerError::WrongPassword: return VdaStatus::PasswordRefused;
    // A missing stream shares its status with a missing file, so the status alone cannot tell them
    // apart.
    case ContainerError::NoSuchStream: return VdaStatus::FileNotFound;
    case ContainerError::InvalidArgument: return VdaStatus::InvalidParameter;
    case ContainerError::DiskFull: return VdaStatus::DiskFull;
    }
    // OpenFailed is negative, so a value without a case still reads as a failure.
    return VdaStatus::OpenFailed;
}

}  // namespace qn::vda
