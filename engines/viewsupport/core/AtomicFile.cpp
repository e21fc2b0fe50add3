/*
 * Saves bytes by writing a randomly named temporary file beside the target, flushing and closing
 * it, and only then renaming it over the target, so the old content stays in place until the
 * rename succeeds. The single-span overload wraps its bytes as one piece and shares the other's
 * path. A failure after the temporary file is opened removes it, while a stop by the hook keeps
 * it.
 */
#include "viewsupport/core/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "viewsupport/core/FileIo.h"
#include "viewsupport/core/Sha256.h"

namespace qn::vda {
namespace {

// Six random bytes give twelve hex digits, so a.qnr yields a name like ~a.qnr.0123456789ab.tmp.
// Using the target's own folder keeps the rename within one volume.
std::filesystem::path MakeTemporaryPath(const std::filesystem::path& target)
{
    std::uint8_t random[6];
    FillRandom(random);
    static const char hex[] = "0123456789abcdef";
    std::string tag;
    for (std::uint8_t b : random) {
        tag += hex[b >> 4];
        tag += hex[b & 15];
    }
    std::filesystem::path name = u8"~";
    name += target.filename();
    name += "." + tag + kTemporarySuffix;
    return target.parent_path() / name;
}

// An errno still at 0, when the failing call set none, also ends as IoError.
ContainerError FromErrno(int error)
{
    if (error == ENOSPC)
        return ContainerError::DiskFull;
    if (error == ENOENT)
        return ContainerError::NotFound;
    return ContainerError::IoError;
}

}  // namespace

ContainerError WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                   const SaveFaultHook& hook)
{
    return WriteFileAtomically(target, std::span<const std::span<const std::uint8_t>>(&bytes, 1), hook);
}

ContainerError WriteFileAtomically(const std::filesystem::path& target,
                                   std::span<const std::span<const std::uint8_t>> pieces, const SaveFaultHook& hook)
{
    if (target.empty() || !target.has_filename())
        return ContainerError::InvalidArgument;
    const std::filesystem::path temp = MakeTemporaryPath(target);
    errno = 0;
    std::FILE* file = OpenBinaryFile(temp, "wb");
    if (!file)
        return FromErrno(errno);
    // A stop requested by the hook leaves everything as a crash would.
    if (hook && hook(SaveStage::TempCreated)) {
        std::fclose(file);
        return ContainerError::IoError;
    }
    errno = 0;
    bool written = true;
    // Empty pieces are skipped, and after one short write the remaining pieces are not attempted.
    for (const auto& bytes : pieces)
        written = written && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    int error = errno;
    if (written && hook && hook(SaveStage::DataWritten)) {
        std::fclose(file);
        return ContainerError::IoError;
    }
    bool flushed = false;
    if (written) {
        errno = 0;
        flushed = FlushToDisk(file);
        error = errno;
    }
    // Closing can fail too, but its error counts only when everything before it worked; otherwise
    // the first error is the one reported.
    if (std::fclose(file) != 0 && flushed) {
        flushed = false;
        error = errno;
    }
    std::error_code ec;
    if (!flushed) {
        std::filesystem::remove(temp, ec);
        return FromErrno(error);
    }
    // The file is already closed at this stage, so returning is enough.
    if (hook && hook(SaveStage::Flushed))
        return ContainerError::IoError;
    // Windows refuses to replace a file that another program holds open for
    // a moment (a reader, a scanner, a backup): try again for half a second
    // before the save is given up.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        std::filesystem::rename(temp, target, ec);
        // A full disk ends the loop at once, since waiting would not help; other errors are
        // retried after 20 ms pauses until the deadline.
        if (!ec || ec == std::errc::no_space_on_device || std::chrono::steady_clock::now() >= giveUpAt)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return ec == std::errc::no_space_on_device ? ContainerError::DiskFull : ContainerError::IoError;
    }
    return ContainerError::Ok;
}

}  // namespace qn::vda
