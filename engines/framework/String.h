#pragma once
// CString: the framework's 8-bit string. Text is code page 932; every scan
// walks whole characters, so a trail byte that equals '\\', '&' or '/' is
// never taken for that character. Reference counted, copy on write; empty
// strings share one buffer.
#include <cstdarg>
#include <string>
#include <windows.h>

#if defined(__MINGW32__) || defined(__GNUC__)
#define FW_PRINTF_FORMAT(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#else
#define FW_PRINTF_FORMAT(fmt, args)
#endif

class CString {
public:
    CString() noexcept;
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept;
    CString(const char* text);                  // null = empty
    CString(const char* text, int length);      // the first length bytes
    CString(char ch, int repeat = 1);
    CString(const wchar_t* text);               // converted from UTF-16
    ~CString();

    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator=(const wchar_t* text);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    int GetLength() const noexcept;
    BOOL IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;

    operator const char*() const noexcept { return m_pchData; }
    const char* GetString() const noexcept { return m_pchData; }
    char GetAt(int index) const;             // byte at index (0 outside the text)
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);          // ignored outside the text

    // Comparisons. CompareNoCase folds single-byte letters only.
    int Compare(const char* text) const noexcept;
    int CompareNoCase(const char* text) const noexcept;

    // Byte counts, clamped to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Searches; positions are byte offsets, -1 when not found. Only whole
    // characters match.
    int Find(char ch, int start = 0) const noexcept;
    int Find(const char* sub, int start = 0) const noexcept;
    int ReverseFind(char ch) const noexcept;
    int FindOneOf(const char* charSet) const noexcept;

    void MakeUpper();   // single-byte letters only
    void MakeLower();
    void TrimLeft();    // white space
    void TrimRight();
    void Trim() { TrimRight(); TrimLeft(); }
    void TrimLeft(char target);
    void TrimRight(char target);
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    void Format(const char* format, ...) FW_PRINTF_FORMAT(2, 3);
    void FormatV(const char* format, va_list args);

    // Loads string resource `id` from the resource module, then the instance
    // (resources are UTF-16; the text is converted to code page 932). FALSE
    // and unchanged when there is no such string.
    BOOL LoadString(UINT id);

    // Direct buffer access: room for minLength bytes plus the terminator.
    // ReleaseBuffer(-1) takes the length up to the first zero byte.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void FreeExtra();

    // UTF-16 form of the text; and a new BSTR of it (caller frees).
    std::wstring ToWide() const;
    BSTR AllocSysString() const;

    // Buffer header (internal; public only so the shared empty buffer can be defined).
    struct Data;

private:
    Data* GetData() const noexcept;
    void Release() noexcept;
    void AllocBuffer(int length);
    void CopyBeforeWrite();
    void AllocBeforeWrite(int length);
    void AssignCopy(const char* text, int length);
    void ConcatInPlace(const char* text, int length);
    void AssignWide(const wchar_t* text);

    char* m_pchData;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }

// Code page 932 lead-byte test used by every scan of the framework.
BOOL FwIsLeadByte(char ch) noexcept;
// Byte offset of the character after the one at text[index] (text zero-terminated).
int FwNextCharIndex(const char* text, int index) noexcept;

// Conversions into a caller buffer of dstCount units, always zero-terminated
// when dstCount > 0 and never cutting a character in half. src is zero-
// terminated. They return the units written including the terminator, or,
// with a null dst, the units the whole text needs including the terminator.
int FwAnsiToWide(wchar_t* dst, const char* src, int dstCount);
int FwWideToAnsi(char* dst, const wchar_t* src, int dstCount);
