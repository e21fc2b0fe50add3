/*
 * Gives binary file access behind one interface in two forms: over a Win32 handle, and over a
 * block of memory. In the handle form Open sets the handle, the name and the ownership flag
 * together, the other calls work on that handle, and a failed system call becomes a
 * CFwFileException built from the thread's last error. The memory form overrides the data calls
 * and keeps its own buffer, capacity, length and position; the length stays within the capacity,
 * while the position may lie past the length after a Seek. Close and Abort end both forms and
 * leave the object reusable.
 */
#include "framework/FwFile.h"

#include <cstring>

#include "framework/FwMemory.h"
#include "framework/FwPath.h"

FW_IMPLEMENT_DYNAMIC(CFwFile, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwMemFile, CFwFile)

namespace {

// The callers use c_str() on the returned temporary inside the same call expression, which keeps
// the text alive until the system call returns.
std::wstring Wide(const char* path) {
    return CString(path).ToWide();
}

}  // namespace

// m_bCloseOnDelete stays FALSE, so the destructor and Abort leave the handle open; an explicit
// Close still closes it.
CFwFile::CFwFile(HANDLE file) : m_hFile(file) {}

CFwFile::CFwFile(const char* path, UINT openFlags) {
    CFwFileException error;
    // Inside a constructor this virtual call runs CFwFile::Open, even when a derived object is
    // being built.
    if (!Open(path, openFlags, &error)) {
        FwThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

CFwFile::~CFwFile() {
    if (m_bCloseOnDelete) {
        Abort();
    }
}

BOOL CFwFile::Open(const char* path, UINT openFlags, CFwFileException* error) {
    // Abort also empties m_strFileName, so it has to come before the new name is stored.
    if (IsOpen()) {
        Abort();
    }
    m_strFileName = path;
    DWORD access;
    // The low two bits choose the access; the unnamed value 3 is treated like modeReadWrite.
    switch (openFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share;
    // The flags say what others may not do, the Win32 bits what they may, hence the inversion:
    // shareDenyWrite still lets others read. Compat and exclusive both end in 0, no sharing.
    switch (openFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;
    }
    DWORD disposition = OPEN_EXISTING;
    // modeNoTruncate counts only with modeCreate: 0x1001 empties an existing file, 0x3001 keeps
    // its contents, and 0x2001 just opens a file that must exist.
    if (openFlags & modeCreate) {
        disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE file = ::CreateFileW(Wide(path).c_str(), access, share, &sa, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (error) {
            // Taken before the other assignments, since calls made by them could replace the
            // thread's last error.
            LONG osError = static_cast<LONG>(::GetLastError());
            error->m_lOsError = osError;
            error->m_cause = CFwFileException::OsErrorToCause(osError);
            error->m_strFileName = path;
        }
        return FALSE;
    }
    m_hFile = file;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// Must directly follow the failed system call, or another call may have changed the last error.
void CFwFile::ThrowLastError() const {
    LONG osError = static_cast<LONG>(::GetLastError());
    FwThrowFileException(CFwFileException::OsErrorToCause(osError), osError, m_strFileName);
}

UINT CFwFile::Read(void* buffer, UINT count) {
    if (count == 0) {
        return 0;
    }
    DWORD read = 0;
    // At the end of a disk file ReadFile succeeds with 0 bytes, so the end is reported by the
    // count and not by an exception.
    if (!::ReadFile(m_hFile, buffer, count, &read, nullptr)) {
        ThrowLastError();
    }
    return read;
}

void CFwFile::Write(const void* buffer, UINT count) {
    if (count == 0) {
        return;
    }
    DWORD written = 0;
    if (!::WriteFile(m_hFile, buffer, count, &written, nullptr)) {
        ThrowLastError();
    }
    // WriteFile can succeed with fewer bytes than asked; that is raised as a full disk.
    if (written != count) {
        FwThrowFileException(CFwFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
    }
}

ULONGLONG CFwFile::Seek(LONGLONG offset, UINT from) {
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    // A value other than end or current counts from the beginning.
    DWORD method = from == end ? FILE_END : (from == current ? FILE_CURRENT : FILE_BEGIN);
    if (!::SetFilePointerEx(m_hFile, distance, &position, method)) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFwFile::GetPosition() const {
    LARGE_INTEGER zero{};
    LARGE_INTEGER position;
    // Moving by zero from the current place reports the position without changing it.
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFwFile::GetLength() const {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size)) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFwFile::SetLength(ULONGLONG length) {
    // SetEndOfFile cuts or extends at the file pointer, so the pointer is moved there and then put
    // back. With length 40, position 10 is restored, while position 100 ends at 40, the new end.
    ULONGLONG keep = GetPosition();
    Seek(static_cast<LONGLONG>(length), begin);
    if (!::SetEndOfFile(m_hFile)) {
        ThrowLastError();
    }
    if (keep < length) {
        Seek(static_cast<LONGLONG>(keep), begin);
    }
}

void CFwFile::Flush() {
    if (IsOpen() && !::FlushFileBuffers(m_hFile)) {
        ThrowLastError();
    }
}

void CFwFile::Close() {
    if (IsOpen()) {
        // The members are reset before CloseHandle, so if it fails and raises, the destructor does
        // not close the handle again. The name is emptied last because ThrowLastError reports it.
        HANDLE file = m_hFile;
        m_hFile = INVALID_HANDLE_VALUE;
        m_bCloseOnDelete = FALSE;
        if (!::CloseHandle(file)) {
            ThrowLastError();
        }
    }
    m_strFileName.Empty();
}

void CFwFile::Abort() {
    if (IsOpen()) {
        // An attached handle is only forgotten here. The result of CloseHandle is ignored so that
        // nothing is raised.
        if (m_bCloseOnDelete) {
            ::CloseHandle(m_hFile);
        }
        m_hFile = INVALID_HANDLE_VALUE;
        m_bCloseOnDelete = FALSE;
    }
    m_strFileName.Empty();
}

CString CFwFile::GetFileName() const {
    return FwGetFileName(m_strFileName);
}

CString CFwFile::GetFileTitle() const {
    return FwGetFileTitle(m_strFileName);
}

BOOL CFwFile::GetStatus(const char* path, CFwFileStatus& status) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
        return FALSE;
    }
    status.m_ctime = CFwTime(data.ftCreationTime);
    status.m_mtime = CFwTime(data.ftLastWriteTime);
    status.m_atime = CFwTime(data.ftLastAccessTime);
    // The cast comes before the shift because a DWORD cannot be shifted by 32. High 1 and low 5
    // give 4294967301.
    status.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.m_attribute = data.dwFileAttributes;
    if (!FwMakeFullPath(status.m_strFullName, path)) {
        status.m_strFullName = path;
    }
    return TRUE;
}

void CFwFile::Remove(const char* path) {
    if (!::DeleteFileW(Wide(path).c_str())) {
        LONG osError = static_cast<LONG>(::GetLastError());
        FwThrowFileException(CFwFileException::OsErrorToCause(osError), osError, path);
    }
}

void CFwFile::Rename(const char* oldPath, const char* newPath) {
    // MoveFileW fails when newPath already exists; the exception then names oldPath.
    if (!::MoveFileW(Wide(oldPath).c_str(), Wide(newPath).c_str())) {
        LONG osError = static_cast<LONG>(::GetLastError());
        FwThrowFileException(CFwFileException::OsErrorToCause(osError), osError, oldPath);
    }
}

// ---------------------------------------------------------------------------

CFwMemFile::CFwMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CFwMemFile::CFwMemFile(BYTE* buffer, UINT size, UINT growBytes) {
    Attach(buffer, size, growBytes);
}

CFwMemFile::CFwMemFile(const BYTE* buffer, UINT size) {
    // Attach calls Free, which clears m_bReadOnly, so the flag has to be set after it.
    Attach(const_cast<BYTE*>(buffer), size, 0);  // never written through: read-only
    m_bReadOnly = TRUE;
}

CFwMemFile::~CFwMemFile() {
    Free();
}

// Returns to an empty, writable file that owns its memory. m_nGrowBytes is kept, so a file
// attached with growBytes 0 still cannot grow afterwards.
void CFwMemFile::Free() {
    if (m_bOwned) {
        FwFree(m_lpBuffer);
    }
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bOwned = TRUE;
    m_bReadOnly = FALSE;
}

void CFwMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes) {
    Free();
    m_lpBuffer = buffer;
    m_nBufferSize = size;
    m_nFileSize = size;
    m_nGrowBytes = growBytes;
    m_bOwned = FALSE;
}

BYTE* CFwMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    // The pointer and the ownership flag are cleared first, so Free resets the other members
    // without releasing the buffer being handed out.
    m_lpBuffer = nullptr;
    m_bOwned = FALSE;
    Free();
    return buffer;
}

BOOL CFwMemFile::Open(const char*, UINT, CFwFileException* error) {
    if (error) {
        error->m_cause = CFwFileException::genericException;
    }
    return FALSE;
}

UINT CFwMemFile::Read(void* buffer, UINT count) {
    // A position past the end, which Seek allows, must stop here: the unsigned subtraction below
    // would wrap.
    if (m_nPosition >= m_nFileSize || count == 0) {
        return 0;
    }
    SIZE_T available = m_nFileSize - m_nPosition;
    // With 10 bytes in the file, position 7 and count 8, 3 bytes are read.
    UINT n = available < count ? static_cast<UINT>(available) : count;
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

// Ensures capacity only; the length and the position stay with the caller. Capacity rises in whole
// steps: from 0 with steps of 1024, a need of 1500 gives 2048.
void CFwMemFile::Grow(SIZE_T newSize) {
    if (newSize <= m_nBufferSize) {
        return;
    }
    if (m_nGrowBytes == 0) {
        FwThrowFileException(CFwFileException::diskFull, ERROR_DISK_FULL);
    }
    SIZE_T capacity = m_nBufferSize;
    while (capacity < newSize) {
        // Stops before the addition could wrap, which would leave the loop with too small a
        // capacity.
        if (capacity > static_cast<SIZE_T>(-1) - m_nGrowBytes) {
            FwThrowMemoryException();
        }
        capacity += m_nGrowBytes;
    }
    BYTE* buffer;
    if (m_bOwned) {
        buffer = static_cast<BYTE*>(FwRealloc(m_lpBuffer, capacity));
    } else {
        // A caller's buffer that may grow: continue in our own memory.
        buffer = static_cast<BYTE*>(FwAlloc(capacity));
        // From here on the caller's buffer no longer receives what is written to the file.
        std::memcpy(buffer, m_lpBuffer, m_nFileSize);
        m_bOwned = TRUE;
    }
    m_lpBuffer = buffer;
    m_nBufferSize = capacity;
}

void CFwMemFile::Write(const void* buffer, UINT count) {
    // Tested before the count, so even an empty write to a read-only file raises.
    if (m_bReadOnly) {
        FwThrowFileException(CFwFileException::accessDenied, ERROR_ACCESS_DENIED);
    }
    if (count == 0) {
        return;
    }
    if (m_nPosition > static_cast<SIZE_T>(-1) - count) {
        FwThrowMemoryException();
    }
    SIZE_T endPos = m_nPosition + count;
    // May move the buffer, so a source inside this file's own memory would no longer be valid.
    Grow(endPos);
    // With length 10, a Seek to 20 and a write of 5 bytes, bytes 10 to 19 are zeroed and the
    // length becomes 25.
    if (m_nPosition > m_nFileSize) {
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);  // gap after a seek past the end
    }
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = endPos;
    if (endPos > m_nFileSize) {
        m_nFileSize = endPos;
    }
}

ULONGLONG CFwMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == end ? static_cast<LONGLONG>(m_nFileSize)
                               : (from == current ? static_cast<LONGLONG>(m_nPosition) : 0);
    // Positions past the end are accepted and take no memory until a write. In a file of 100
    // bytes, -20 from the end gives 80 and -120 raises badSeek.
    LONGLONG position = base + offset;
    if (position < 0 || static_cast<ULONGLONG>(position) > static_cast<SIZE_T>(-1)) {
        FwThrowFileException(CFwFileException::badSeek, ERROR_NEGATIVE_SEEK);
    }
    m_nPosition = static_cast<SIZE_T>(position);
    return m_nPosition;
}

void CFwMemFile::SetLength(ULONGLONG length) {
    if (m_bReadOnly) {
        FwThrowFileException(CFwFileException::accessDenied, ERROR_ACCESS_DENIED);
    }
    if (length > static_cast<SIZE_T>(-1)) {
        FwThrowMemoryException();
    }
    auto newSize = static_cast<SIZE_T>(length);
    // Does nothing when the file is shortened, so the capacity remains. Old bytes past the new end
    // remain too, which is why a later extension clears them.
    Grow(newSize);
    if (newSize > m_nFileSize) {
        std::memset(m_lpBuffer + m_nFileSize, 0, newSize - m_nFileSize);
    }
    m_nFileSize = newSize;
    if (m_nPosition > m_nFileSize) {
        m_nPosition = m_nFileSize;
    }
}

void CFwMemFile::Close() {
    Free();
}

void CFwMemFile::Abort() {
    Free();
}
