#pragma once
// Keeps other programs (and other opens in this one) from writing a book file
// while it is open for editing here. POSIX and Win32 each have their side.
#include <cstdint>
#include <memory>
#include <string>

namespace qn::adl {

class BookLock {
public:
    enum class Result {
        Ok,
        InUse,          // someone else holds the file
        ReadOnlyFile,   // read-only attribute or medium
        NoWriteAccess,  // no permission to write it
        NotFound,
    };

    // The lock, or null with the reason in result.
    static std::unique_ptr<BookLock> Acquire(const std::u16string& path, Result& result);
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

private:
    explicit BookLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

}  // namespace qn::adl
