#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "addressbook/core/BookLock.h"

namespace qn::adl {

std::unique_ptr<BookLock> BookLock::Acquire(const std::u16string& path, Result& result)
{
    const std::string native = std::filesystem::path(path).string();
    // The read-only attribute counts even for a user the system would let write.
    struct stat attrs {};
    if (::stat(native.c_str(), &attrs) == 0 && !(attrs.st_mode & 0222)) {
        result = Result::ReadOnlyFile;
        return nullptr;
    }
    const int fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == ENOENT) {
            result = Result::NotFound;
        } else if (err == EROFS || (::stat(native.c_str(), &st) == 0 && !(st.st_mode & 0222))) {
            result = Result::ReadOnlyFile;
        } else {
            result = Result::NoWriteAccess;
        }
        return nullptr;
    }
    // Open-file-description locks conflict within one process too, as Win32
    // share modes do.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        result = Result::InUse;
        return nullptr;
    }
    result = Result::Ok;
    return std::unique_ptr<BookLock>(new BookLock(fd));
}

BookLock::~BookLock() { ::close(static_cast<int>(handle_)); }

}  // namespace qn::adl
