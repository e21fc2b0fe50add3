#include "framework/FwArchive.h"

#include <cstring>

#include "framework/FwMemory.h"

CFwArchive::CFwArchive(CFwFile* file, UINT mode, int bufferSize, void* buffer)
    : m_pFile(file), m_nMode(mode) {
    if (!file) {
        FwThrowNotSupportedException();
    }
    m_strFileName = file->GetFilePath();
    if (bufferSize < 128) {
        bufferSize = 128;
    }
    m_nBufSize = static_cast<UINT>(bufferSize);
    m_bUserBuf = buffer != nullptr;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(buffer) : static_cast<BYTE*>(FwAlloc(m_nBufSize));
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CFwArchive::~CFwArchive() {
    if (m_pFile && IsStoring() && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (CFwException* e) {
            e->Delete();  // a destructor cannot report it; Close() does
        }
    }
    Abort();
}

void CFwArchive::RequireLoading() const {
    if (!IsLoading()) {
        FwThrowArchiveException(CFwArchiveException::writeOnly, m_strFileName);
    }
}

void CFwArchive::RequireStoring() const {
    if (!IsStoring()) {
        FwThrowArchiveException(CFwArchiveException::readOnly, m_strFileName);
    }
}

void CFwArchive::FillBuffer() {
    // Keep what is left at the front, then read as much as fits.
    size_t left = static_cast<size_t>(m_lpBufMax - m_lpBufCur);
    std::memmove(m_lpBufStart, m_lpBufCur, left);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + left;
    if (!m_bAtEof) {
        UINT room = m_nBufSize - static_cast<UINT>(left);
        UINT got = m_pFile->Read(m_lpBufMax, room);
        if (got == 0) {
            m_bAtEof = TRUE;
        }
        m_lpBufMax += got;
    }
}

UINT CFwArchive::Read(void* buffer, UINT count) {
    RequireLoading();
    if (!m_pFile) {
        FwThrowArchiveException(CFwArchiveException::genericException, m_strFileName);
    }
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        UINT inBuffer = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (inBuffer == 0) {
            if (m_bAtEof) {
                break;
            }
            if (count - done >= m_nBufSize) {
                // Large read: straight from the file.
                UINT got = m_pFile->Read(out + done, count - done);
                if (got == 0) {
                    m_bAtEof = TRUE;
                }
                done += got;
                continue;
            }
            FillBuffer();
            continue;
        }
        UINT n = inBuffer < count - done ? inBuffer : count - done;
        std::memcpy(out + done, m_lpBufCur, n);
        m_lpBufCur += n;
        done += n;
    }
    return done;
}

void CFwArchive::ReadExact(void* buffer, UINT count) {
    if (Read(buffer, count) != count) {
        FwThrowArchiveException(CFwArchiveException::endOfFile, m_strFileName);
    }
}

void CFwArchive::Write(const void* buffer, UINT count) {
    RequireStoring();
    if (!m_pFile) {
        FwThrowArchiveException(CFwArchiveException::genericException, m_strFileName);
    }
    const auto* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        UINT room = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (room == 0) {
            Flush();
            room = m_nBufSize;
            if (count >= m_nBufSize) {
                m_pFile->Write(in, count);
                return;
            }
        }
        UINT n = room < count ? room : count;
        std::memcpy(m_lpBufCur, in, n);
        m_lpBufCur += n;
        in += n;
        count -= n;
    }
}

void CFwArchive::Flush() {
    if (!m_pFile) {
        return;
    }
    if (IsStoring()) {
        UINT pending = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
        m_lpBufCur = m_lpBufStart;  // dropped even when the write fails: no second attempt
        if (pending) {
            m_pFile->Write(m_lpBufStart, pending);
        }
    } else if (m_lpBufMax != m_lpBufCur) {
        // Give unread bytes back so the file position matches what was read.
        m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFwFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        m_bAtEof = FALSE;
    }
}

void CFwArchive::Close() {
    Flush();
    Abort();
}

void CFwArchive::Abort() {
    if (!m_bUserBuf) {
        FwFree(m_lpBufStart);
    }
    m_lpBufStart = m_lpBufCur = m_lpBufMax = nullptr;
    m_bUserBuf = TRUE;  // nothing left to free
    m_nBufSize = 0;
    m_pFile = nullptr;
}

void CFwArchive::WriteCount(DWORD_PTR count) {
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
        return;
    }
    if (count > 0xFFFFFFFFu) {
        FwThrowArchiveException(CFwArchiveException::genericException, m_strFileName);
    }
    *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(count);
}

DWORD_PTR CFwArchive::ReadCount() {
    WORD small;
    *this >> small;
    if (small != 0xFFFF) {
        return small;
    }
    DWORD large;
    *this >> large;
    return large;
}

CFwArchive& CFwArchive::operator<<(const CString& v) {
    DWORD length = static_cast<DWORD>(v.GetLength());
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFF) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    Write(static_cast<const char*>(v), length);
    return *this;
}

CFwArchive& CFwArchive::operator>>(CString& v) {
    BYTE b;
    *this >> b;
    DWORD length = b;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        length = w;
        if (w == 0xFFFF) {
            *this >> length;
        }
    }
    if (length > 0x7FFF0000u) {
        FwThrowArchiveException(CFwArchiveException::badIndex, m_strFileName);
    }
    // Read in chunks so that a damaged length cannot demand more memory than the data holds.
    constexpr DWORD kChunk = 64 * 1024;
    CString text;
    DWORD done = 0;
    while (done < length) {
        DWORD n = length - done < kChunk ? length - done : kChunk;
        char* p = text.GetBuffer(static_cast<int>(done + n));
        ReadExact(p + done, n);
        done += n;
        text.ReleaseBuffer(static_cast<int>(done));
    }
    v = std::move(text);
    return *this;
}

CFwArchive& CFwArchive::operator>>(CFwTime& v) {
    LONGLONG seconds;
    *this >> seconds;
    v = CFwTime(seconds);
    return *this;
}
