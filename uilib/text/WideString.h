#pragma once
// CWideString: reference-counted, copy-on-write UTF-16 string. One pointer to
// the text; a header {reference count, length, capacity} lies in front of it.
// Empty strings share a static header with count -1, which is never freed or
// written. A negative count marks a buffer that is copied instead of shared.
#include <windows.h>

#include <string>
#include <string_view>

// Code page 932 <-> UTF-16 for the Win32 code's wchar_t strings (the program's
// 8-bit text is always CP932, never the system code page).
std::wstring Cp932ToWide(std::string_view bytes);
std::string WideToCp932(std::wstring_view text);
// The engines' UTF-16 text as the Win32 code's wchar_t (both are UTF-16 here).
inline std::wstring WideOf(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string U16Of(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

class CWideString {
public:
    CWideString() noexcept;
    // A non-null p below 0x10000 is a string-resource id; otherwise UTF-16 text.
    CWideString(const wchar_t* p);
    CWideString(const char* ansi);   // code page 932
    CWideString(const CWideString& other);
    ~CWideString();

    static CWideString Repeat(wchar_t ch, int n);

    CWideString& operator=(const CWideString& other) {
        Assign(other);
        return *this;
    }
    CWideString& operator=(const wchar_t* p);

    void Assign(const CWideString& other);
    void AssignChars(int n, const wchar_t* p);
    void AssignAnsi(const char* p);
    void Empty();

    void Append(const CWideString& other) { AppendChars(other.GetLength(), other.m_pszText); }
    void AppendText(const wchar_t* p);
    void AppendChars(int n, const wchar_t* p);
    static CWideString Concat(const CWideString& a, const CWideString& b);
    static CWideString ConcatText(const CWideString& a, const wchar_t* p);
    static CWideString ConcatTextLeft(const wchar_t* p, const CWideString& a);

    wchar_t* GetBuffer(int n);
    int ReleaseBuffer(int n = -1);
    void CopyBeforeWrite();
    void Reserve(int n);

    CWideString Mid(int start, int count) const;
    CWideString Mid(int start) const;
    CWideString Left(int n) const;
    CWideString Right(int n) const;

    int FindChar(wchar_t ch) const;
    int Find(const wchar_t* p) const;
    int CompareAnsi(const char* p) const;

    bool LoadString(UINT id);

    int GetLength() const noexcept { return GetData()->length; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    const wchar_t* GetText() const noexcept { return m_pszText; }
    operator const wchar_t*() const noexcept { return m_pszText; }

    // The location holding the pointer to the shared empty text.
    static const wchar_t* const* GetEmptyStringData() noexcept;

    struct Data {
        LONG refs;
        int length;
        int capacity;
        wchar_t* text() noexcept { return reinterpret_cast<wchar_t*>(this + 1); }
    };
    static_assert(sizeof(Data) == 12, "three 32-bit words");

    // For tests and diagnostics: the header of this string's buffer.
    const Data* GetData() const noexcept { return reinterpret_cast<const Data*>(m_pszText) - 1; }

private:
    Data* MutableData() const noexcept { return reinterpret_cast<Data*>(m_pszText) - 1; }
    bool IsSharedEmpty() const noexcept;
    void AllocBuffer(int n);
    void Release() noexcept;
    static void ReleaseStringData(Data* data) noexcept;
    CWideString CopyRange(int start, int count, int extra) const;
    void ConcatChars(int n1, const wchar_t* p1, int n2, const wchar_t* p2);

    wchar_t* m_pszText;
};
