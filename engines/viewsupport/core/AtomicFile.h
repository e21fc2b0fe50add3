#pragma once
// Writes a file so that a crash never leaves it half written: the bytes go to
// a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the target.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "viewsupport/core/ContainerError.h"

namespace qn::vda {

// Points of a save where a test may stop it as if the process had died.
enum class SaveStage {
    TempCreated,   // the temporary file exists, nothing written
    DataWritten,   // all bytes written, not yet flushed
    Flushed,       // flushed, not yet renamed
};

// Returns true to stop the save at that stage: the temporary file is left as a
// crash would leave it and the save reports IoError. Tests only.
using SaveFaultHook = std::function<bool(SaveStage)>;

// NotFound when the folder is missing, DiskFull, IoError otherwise.
ContainerError WriteFileAtomically(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes,
                                   const SaveFaultHook& hook = {});
// The same with the file's bytes in pieces, written one after the other.
ContainerError WriteFileAtomically(const std::filesystem::path& target,
                                   std::span<const std::span<const std::uint8_t>> pieces,
                                   const SaveFaultHook& hook = {});

// Temporary files are named "~<target name>.<random>.tmp" in the target's folder.
inline constexpr char kTemporarySuffix[] = ".tmp";

}  // namespace qn::vda
