#pragma once
// Buffered binary archive over a framework file. Encoding, little-endian and
// without padding: BYTE 1, WORD/short 2, int/LONG/DWORD/float 4, double and
// 64-bit values 8, time value 8 (seconds since 1970, 0 = none); a count is a
// WORD below 0xFFFF, else 0xFFFF and a DWORD; a string is its length (BYTE
// below 0xFF, else 0xFF + WORD below 0xFFFF, else 0xFF + 0xFFFF + DWORD)
// followed by the bytes. Reading past the end raises CFwArchiveException.
#include <cstring>

#include "framework/FwException.h"
#include "framework/FwFile.h"
#include "framework/FwTime.h"
#include "framework/String.h"

class CFwArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // buffer: the caller's memory of bufferSize bytes, or null to allocate it.
    CFwArchive(CFwFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // Writes what is still buffered (unless made with bNoFlushOnDelete or aborted).
    ~CFwArchive();
    CFwArchive(const CFwArchive&) = delete;
    CFwArchive& operator=(const CFwArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFwFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read returns fewer bytes at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or raises the end-of-file archive exception.
    void ReadExact(void* buffer, UINT count);

    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    void Flush();
    void Close();   // flushes and lets go of the file
    void Abort();   // lets go without writing

    CFwArchive& operator<<(BYTE v) { return WriteValue(v); }
    CFwArchive& operator<<(char v) { return WriteValue(v); }
    CFwArchive& operator<<(WORD v) { return WriteValue(v); }
    CFwArchive& operator<<(short v) { return WriteValue(v); }
    CFwArchive& operator<<(int v) { return WriteValue(v); }
    CFwArchive& operator<<(UINT v) { return WriteValue(v); }
    CFwArchive& operator<<(LONG v) { return WriteValue(v); }
    CFwArchive& operator<<(DWORD v) { return WriteValue(v); }
    CFwArchive& operator<<(LONGLONG v) { return WriteValue(v); }
    CFwArchive& operator<<(ULONGLONG v) { return WriteValue(v); }
    CFwArchive& operator<<(float v) { return WriteValue(v); }
    CFwArchive& operator<<(double v) { return WriteValue(v); }
    CFwArchive& operator<<(const CFwTime& v) { return WriteValue(v.GetTime()); }
    CFwArchive& operator<<(const CString& v);
    CFwArchive& operator<<(const char* v) { return *this << CString(v); }

    CFwArchive& operator>>(BYTE& v) { return ReadValue(v); }
    CFwArchive& operator>>(char& v) { return ReadValue(v); }
    CFwArchive& operator>>(WORD& v) { return ReadValue(v); }
    CFwArchive& operator>>(short& v) { return ReadValue(v); }
    CFwArchive& operator>>(int& v) { return ReadValue(v); }
    CFwArchive& operator>>(UINT& v) { return ReadValue(v); }
    CFwArchive& operator>>(LONG& v) { return ReadValue(v); }
    CFwArchive& operator>>(DWORD& v) { return ReadValue(v); }
    CFwArchive& operator>>(LONGLONG& v) { return ReadValue(v); }
    CFwArchive& operator>>(ULONGLONG& v) { return ReadValue(v); }
    CFwArchive& operator>>(float& v) { return ReadValue(v); }
    CFwArchive& operator>>(double& v) { return ReadValue(v); }
    CFwArchive& operator>>(CFwTime& v);
    CFwArchive& operator>>(CString& v);

    CString m_strFileName;

private:
    template <class T>
    CFwArchive& WriteValue(T v) {
        static_assert(sizeof(T) <= 8);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));  // the targets are little-endian
        Write(bytes, sizeof(T));
        return *this;
    }

    template <class T>
    CFwArchive& ReadValue(T& v) {
        unsigned char bytes[sizeof(T)];
        ReadExact(bytes, sizeof(T));
        std::memcpy(&v, bytes, sizeof(T));
        return *this;
    }

    void RequireLoading() const;
    void RequireStoring() const;
    void FillBuffer();

    CFwFile* m_pFile;
    UINT m_nMode;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;    // loading: end of the data read; storing: end of the buffer
    UINT m_nBufSize;
    BOOL m_bUserBuf;
    BOOL m_bAtEof = FALSE;
};
