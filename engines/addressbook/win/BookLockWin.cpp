#include <windows.h>

#include "addressbook/core/BookLock.h"

namespace qn::adl {

std::unique_ptr<BookLock> BookLock::Acquire(const std::u16string& path, Result& result)
{
    const auto* name = reinterpret_cast<const wchar_t*>(path.c_str());
    // Checked first: a file system that ignores the attribute for some users
    // must not make the book writable.
    const DWORD before = ::GetFileAttributesW(name);
    if (before != INVALID_FILE_ATTRIBUTES && (before & FILE_ATTRIBUTE_READONLY)) {
        result = Result::ReadOnlyFile;
        return nullptr;
    }
    // Others may read the book while we hold it, never write it.
    HANDLE h = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        const DWORD attrs = ::GetFileAttributesW(name);
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) {
            result = Result::NotFound;
        } else if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) {
            result = Result::InUse;
        } else if (err == ERROR_WRITE_PROTECT ||
                   (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))) {
            result = Result::ReadOnlyFile;
        } else {
            result = Result::NoWriteAccess;
        }
        return nullptr;
    }
    result = Result::Ok;
    return std::unique_ptr<BookLock>(new BookLock(reinterpret_cast<std::intptr_t>(h)));
}

BookLock::~BookLock() { ::CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

}  // namespace qn::adl
