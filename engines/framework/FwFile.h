#pragma once
// Files of the framework. Paths are code page 932 text; failures raise
// CFwFileException with a cause.
#include "framework/FwException.h"
#include "framework/FwObject.h"
#include "framework/FwTime.h"
#include "framework/String.h"

struct CFwFileStatus {
    CFwTime m_ctime;      // creation
    CFwTime m_mtime;      // last write
    CFwTime m_atime;      // last access
    ULONGLONG m_size = 0;
    DWORD m_attribute = 0;
    CString m_strFullName;
};

class CFwFile : public CFwObject {
    FW_DECLARE_DYNAMIC(CFwFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,     // treated as exclusive
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,        // accepted, no meaning: files are binary
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFwFile() = default;
    explicit CFwFile(HANDLE file);                 // attaches; not closed by the destructor
    CFwFile(const char* path, UINT openFlags);     // throws on failure
    ~CFwFile() override;                           // closes without raising
    CFwFile(const CFwFile&) = delete;
    CFwFile& operator=(const CFwFile&) = delete;

    // FALSE on failure; the cause goes to *error when given.
    virtual BOOL Open(const char* path, UINT openFlags, CFwFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);   // fewer bytes at the end of the file
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();                          // closes, never raises

    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    const CString& GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;

    static BOOL GetStatus(const char* path, CFwFileStatus& status);
    static void Remove(const char* path);
    static void Rename(const char* oldPath, const char* newPath);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    [[noreturn]] void ThrowLastError() const;

    CString m_strFileName;
    BOOL m_bCloseOnDelete = FALSE;
};

// A file in memory. The default form grows in steps of growBytes; the
// attaching form writes into the caller's buffer (growing only when growBytes
// is non-zero); the const form is read-only and refuses every write.
class CFwMemFile : public CFwFile {
    FW_DECLARE_DYNAMIC(CFwMemFile)
public:
    explicit CFwMemFile(UINT growBytes = 1024);
    CFwMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    CFwMemFile(const BYTE* buffer, UINT size);
    ~CFwMemFile() override;

    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    BYTE* Detach();   // hands the buffer to the caller (free it with FwFree if the file grew it)
    BOOL IsReadOnly() const { return m_bReadOnly; }
    const BYTE* GetData() const { return m_lpBuffer; }

    BOOL Open(const char* path, UINT openFlags, CFwFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

private:
    void Grow(SIZE_T newSize);
    void Free();

    BYTE* m_lpBuffer = nullptr;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    SIZE_T m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
    BOOL m_bOwned = TRUE;
    BOOL m_bReadOnly = FALSE;
};
