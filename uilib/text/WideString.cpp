/*
 * Implements a wide string whose text pointer leads to a counted block: a header with reference
 * count, length and capacity, then the characters. Copies share a block by raising its count, and
 * methods that write first make sure the block is not shared. Empty strings point at one static
 * block that is not counted or freed. A negative count on another block marks it as not to be
 * shared, so copying from or to it moves characters. Code that writes through GetBuffer must call
 * ReleaseBuffer afterwards to set the length.
 */
#include "uilib/text/WideString.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "framework/FwMemory.h"
#include "framework/FwState.h"
#include "framework/String.h"
#include "misc/core/Cp932.h"

namespace {

// Laid out like an allocated block, header first and text directly behind, so that the empty
// string's header is reached from its text pointer like others.
struct EmptyData {
    CWideString::Data header;
    wchar_t text[1];
};

// The count of -1 keeps copies from sharing it by count, and the capacity of 0 makes Reserve
// allocate before anything is written.
EmptyData g_empty{{-1, 0, 0}, {0}};
const wchar_t* const g_emptyText = g_empty.text;

wchar_t* EmptyText() { return g_empty.text; }

int WideLength(const wchar_t* p) { return p ? lstrlenW(p) : 0; }

}  // namespace

std::wstring Cp932ToWide(std::string_view bytes)
{
    const std::u16string wide = qn::misc::Cp932ToUtf16(bytes);
    return std::wstring(wide.begin(), wide.end());
}

std::string WideToCp932(std::wstring_view text)
{
    // The cast relies on wchar_t being 16 bits wide, as it is on Windows.
    return qn::misc::Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

const wchar_t* const* CWideString::GetEmptyStringData() noexcept { return &g_emptyText; }

bool CWideString::IsSharedEmpty() const noexcept { return m_pszText == EmptyText(); }

CWideString::CWideString() noexcept : m_pszText(EmptyText()) {}

CWideString::CWideString(const wchar_t* p) : m_pszText(EmptyText()) {
    // A value below 0x10000 is a string resource's number, not an address. Null would pass that
    // test too, so it is excluded first.
    if (p && IS_INTRESOURCE(p)) {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(p)));
        return;
    }
    AssignChars(WideLength(p), p);
}

CWideString::CWideString(const char* ansi) : m_pszText(EmptyText()) { AssignAnsi(ansi); }

CWideString::CWideString(const CWideString& other) : m_pszText(EmptyText()) {
    // Shares the block when its count allows; otherwise the characters are copied.
    if (other.GetData()->refs >= 0) {
        m_pszText = other.m_pszText;
        InterlockedIncrement(&MutableData()->refs);
    } else {
        AssignChars(other.GetLength(), other.m_pszText);
    }
}

CWideString::~CWideString() { Release(); }

CWideString CWideString::Repeat(wchar_t ch, int n) {
    CWideString s;
    if (n > 0) {
        s.AllocBuffer(n);
        std::fill_n(s.m_pszText, n, ch);
    }
    return s;
}

CWideString& CWideString::operator=(const wchar_t* p) {
    AssignChars(WideLength(p), p);
    return *this;
}

// Overwrites m_pszText without releasing it, so the string must hold the shared empty text here.
// The length is already n, but only the terminator is written: the caller must fill the rest.
void CWideString::AllocBuffer(int n) {
    if (n <= 0) {
        m_pszText = EmptyText();
        return;
    }
    auto* data = static_cast<Data*>(FwAlloc(sizeof(Data) + sizeof(wchar_t) * (static_cast<size_t>(n) + 1)));
    data->refs = 1;
    data->length = n;
    data->capacity = n;
    data->text()[n] = 0;
    m_pszText = data->text();
}

void CWideString::ReleaseStringData(Data* data) noexcept {
    // A block with a negative count is freed at its first release, since -1 drops to -2.
    if (data && data != &g_empty.header && InterlockedDecrement(&data->refs) <= 0) {
        FwFree(data);
    }
}

void CWideString::Release() noexcept {
    if (!IsSharedEmpty()) {
        ReleaseStringData(MutableData());
        m_pszText = EmptyText();
    }
}

void CWideString::Reserve(int n) {
    // The old text is lost when the block is replaced, so this suits only callers that overwrite
    // everything. Afterwards the block is unshared and holds at least n characters.
    if (MutableData()->refs > 1 || MutableData()->capacity < n) {
        Release();
        AllocBuffer(n);
    }
}

void CWideString::AssignChars(int n, const wchar_t* p) {
    if (n <= 0 || !p) {
        // A block with a negative count is emptied in place and kept; others are let go.
        if (GetData()->refs >= 0 || IsSharedEmpty()) {
            Release();
        } else {
            MutableData()->length = 0;
            m_pszText[0] = 0;
        }
        return;
    }
    // p may lie inside our own buffer: copy it out before Reserve frees that.
    std::vector<wchar_t> source;
    if (!IsSharedEmpty() && p >= m_pszText && p <= m_pszText + GetData()->capacity) {
        source.assign(p, p + n);
        p = source.data();
    }
    Reserve(n);
    std::memcpy(m_pszText, p, sizeof(wchar_t) * static_cast<size_t>(n));
    MutableData()->length = n;
    m_pszText[n] = 0;
}

void CWideString::Assign(const CWideString& other) {
    // Covers self-assignment as well as two strings already sharing a block. Without it, Release
    // could free the very block about to be taken.
    if (m_pszText == other.m_pszText) {
        return;
    }
    if ((GetData()->refs < 0 && !IsSharedEmpty()) || other.GetData()->refs < 0) {
        AssignChars(other.GetLength(), other.m_pszText);
        return;
    }
    Release();
    m_pszText = other.m_pszText;
    InterlockedIncrement(&MutableData()->refs);
}

void CWideString::AssignAnsi(const char* p) {
    const int bytes = p ? lstrlenA(p) : 0;
    if (bytes == 0) {
        Empty();
        return;
    }
    // A byte gives at most one wide character, so the byte count is room enough. Two double-byte
    // characters take 4 bytes but give length 2, which is why ReleaseBuffer(-1) measures the
    // result.
    Reserve(bytes);
    FwAnsiToWide(m_pszText, p, bytes + 1);
    ReleaseBuffer(-1);
}

void CWideString::Empty() {
    if (GetLength() == 0) {
        return;
    }
    if (GetData()->refs >= 0) {
        Release();
    } else {
        AssignChars(0, nullptr);
    }
}

void CWideString::AppendText(const wchar_t* p) { AppendChars(WideLength(p), p); }

// The new block holds exactly n1 + n2 characters with no slack, so a later append usually copies
// the whole text again.
void CWideString::ConcatChars(int n1, const wchar_t* p1, int n2, const wchar_t* p2) {
    CWideString joined;
    joined.AllocBuffer(n1 + n2);
    if (n1 > 0) {
        std::memcpy(joined.m_pszText, p1, sizeof(wchar_t) * static_cast<size_t>(n1));
    }
    if (n2 > 0) {
        std::memcpy(joined.m_pszText + n1, p2, sizeof(wchar_t) * static_cast<size_t>(n2));
    }
    // Swap buffers: our old one is released with `joined`, after p1/p2 were read.
    std::swap(m_pszText, joined.m_pszText);
}

void CWideString::AppendChars(int n, const wchar_t* p) {
    if (n <= 0 || !p) {
        return;
    }
    Data* data = MutableData();
    // Appends in place only when no other string shares the block and the room suffices. memmove
    // is used because p may lie in this same text.
    if (data->refs <= 1 && !IsSharedEmpty() && data->capacity >= data->length + n) {
        std::memmove(m_pszText + data->length, p, sizeof(wchar_t) * static_cast<size_t>(n));
        data->length += n;
        m_pszText[data->length] = 0;
        return;
    }
    ConcatChars(data->length, m_pszText, n, p);
}

CWideString CWideString::Concat(const CWideString& a, const CWideString& b) {
    CWideString s;
    s.ConcatChars(a.GetLength(), a.m_pszText, b.GetLength(), b.m_pszText);
    return s;
}

CWideString CWideString::ConcatText(const CWideString& a, const wchar_t* p) {
    CWideString s;
    s.ConcatChars(a.GetLength(), a.m_pszText, WideLength(p), p);
    return s;
}

CWideString CWideString::ConcatTextLeft(const wchar_t* p, const CWideString& a) {
    CWideString s;
    s.ConcatChars(WideLength(p), p, a.GetLength(), a.m_pszText);
    return s;
}

wchar_t* CWideString::GetBuffer(int n) {
    Data* data = MutableData();
    // Asking for 10 with the text "abc" gives a block of 10 that still holds "abc" with length 3.
    // A smaller n does not cut the text, because the larger of n and the length is allocated.
    if (data->refs > 1 || data->capacity < n || (IsSharedEmpty() && n > 0)) {
        const int length = data->length;
        CWideString fresh;
        fresh.AllocBuffer(std::max(n, length));
        if (length > 0) {
            std::memcpy(fresh.m_pszText, m_pszText, sizeof(wchar_t) * (static_cast<size_t>(length) + 1));
        }
        if (!fresh.IsSharedEmpty()) {
            fresh.MutableData()->length = length;
            fresh.m_pszText[length] = 0;
        }
        // The old block passes to fresh, whose destructor drops this string's reference to it.
        std::swap(m_pszText, fresh.m_pszText);
    }
    return m_pszText;
}

int CWideString::ReleaseBuffer(int n) {
    CopyBeforeWrite();
    if (IsSharedEmpty()) {
        return 0;   // nothing was written; the shared text stays untouched
    }
    if (n < 0) {
        n = lstrlenW(m_pszText);
    }
    // A length beyond the block is cut to its capacity, so the terminator stays inside.
    n = std::min(n, GetData()->capacity);
    MutableData()->length = n;
    m_pszText[n] = 0;
    return n;
}

void CWideString::CopyBeforeWrite() {
    if (GetData()->refs > 1) {
        const int length = GetLength();
        CWideString own;
        own.AllocBuffer(length);
        std::memcpy(own.m_pszText, m_pszText, sizeof(wchar_t) * static_cast<size_t>(length));
        std::swap(m_pszText, own.m_pszText);
    }
}

// Does not check its range: start and count must lie within the text, which Mid, Left and Right
// see to by clamping. extra asks for spare room behind the copy.
CWideString CWideString::CopyRange(int start, int count, int extra) const {
    CWideString s;
    if (count + extra <= 0) {
        return s;
    }
    s.AllocBuffer(count + extra);
    std::memcpy(s.m_pszText, m_pszText + start, sizeof(wchar_t) * static_cast<size_t>(count));
    s.MutableData()->length = count;
    s.m_pszText[count] = 0;
    return s;
}

CWideString CWideString::Mid(int start, int count) const {
    const int length = GetLength();
    start = std::max(start, 0);
    count = std::max(count, 0);
    if (start > length) {
        return CWideString();
    }
    // In a text of 6, Mid(4, 10) becomes start 4 and count 2. A start equal to the length gives an
    // empty string.
    count = std::min(count, length - start);
    return CopyRange(start, count, 0);
}

// A start past the end makes this count negative, which the other overload turns into 0.
CWideString CWideString::Mid(int start) const { return Mid(start, GetLength() - std::max(start, 0)); }

CWideString CWideString::Left(int n) const { return CopyRange(0, std::clamp(n, 0, GetLength()), 0); }

CWideString CWideString::Right(int n) const {
    n = std::clamp(n, 0, GetLength());
    return CopyRange(GetLength() - n, n, 0);
}

int CWideString::FindChar(wchar_t ch) const {
    const wchar_t* hit = std::wcschr(m_pszText, ch);
    // wcschr also finds the terminator, so a search for character 0 is answered with -1 here.
    return hit && ch != 0 ? static_cast<int>(hit - m_pszText) : -1;
}

int CWideString::Find(const wchar_t* p) const {
    if (!p) {
        return -1;
    }
    // An empty p is found at position 0.
    const wchar_t* hit = std::wcsstr(m_pszText, p);
    return hit ? static_cast<int>(hit - m_pszText) : -1;
}

int CWideString::CompareAnsi(const char* p) const {
    const int bytes = p ? lstrlenA(p) : 0;
    // Zero-filled, so a null or empty p compares as an empty text.
    std::vector<wchar_t> wide(static_cast<size_t>(bytes) + 1, 0);
    if (bytes > 0) {
        FwAnsiToWide(wide.data(), p, bytes + 1);
    }
    return std::wcscmp(m_pszText, wide.data());
}

bool CWideString::LoadString(UINT id) {
    // The loader truncates silently; a text that fills the buffer to within
    // two bytes may have been cut, so try again with a larger one.
    constexpr int kStep = 256;
    constexpr int kLimit = 64 * 1024;
    std::vector<char> buffer;
    int loaded = 0;
    for (int size = kStep; size <= kLimit; size += kStep) {
        buffer.assign(static_cast<size_t>(size), 0);
        loaded = ::LoadStringA(FwGetResourceHandle(), id, buffer.data(), size);
        // With 256 bytes, a result of 253 ends the loop, while 254 or 255 leads to another try
        // with 512. At the limit the last result is kept as it is.
        if (size - loaded > 2) {
            break;
        }
    }
    // A string that is not found leaves the zero-filled buffer, so this string becomes empty and
    // the answer is false.
    AssignAnsi(buffer.data());
    ReleaseBuffer(-1);
    return loaded > 0;
}
