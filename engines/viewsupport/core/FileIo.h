#pragma once
// C stdio with wide paths on Windows and 64-bit offsets everywhere; the
// container reader and the atomic writer share it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace qn::vda {

// mode is "rb" or "wb".
std::FILE* OpenBinaryFile(const std::filesystem::path& path, const char* mode);
bool SeekTo(std::FILE* file, std::uint64_t offset);
// The size, leaving the position at the end.
std::optional<std::uint64_t> SizeOfOpenFile(std::FILE* file);
// fflush and the operating system's flush to the disk.
bool FlushToDisk(std::FILE* file);

}  // namespace qn::vda
