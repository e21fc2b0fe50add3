/*
 * Implements a reference-counted string of CP932 bytes, plus conversions to and from UTF-16 and
 * string-table loading. The object holds one pointer to its text, and a header with count, length
 * and capacity sits directly before that text. Copying a string shares the buffer; methods such as
 * SetAt and Delete call CopyBeforeWrite before they change bytes. Larger changes build a second
 * string and move it into place, so source text inside the old buffer stays readable until the
 * end. Lengths and positions are in bytes, while the searches step from the start by whole
 * characters, because a trail byte can equal an ASCII character.
 */
#include "framework/String.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "framework/FwException.h"
#include "framework/FwMemory.h"
#include "framework/FwState.h"
#include "misc/core/Cp932.h"

// Header placed directly before the text. The text has nAllocLength + 1 bytes, the extra one for
// the terminator, and nDataLength may be smaller than nAllocLength. A string of length 0 can still
// own an allocated buffer, for instance after Delete removed everything, so test for the shared
// buffer by address and not by length.
struct CString::Data {
    LONG nRefs;         // -1: the shared empty buffer
    int nDataLength;
    int nAllocLength;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// Same layout as an allocated buffer, so GetData and GetLength need no special case for empty
// strings. The count of -1 is neither above 1 nor equal to 1: CopyBeforeWrite does not copy this
// buffer and ConcatInPlace does not append into it. It belongs to all empty strings at once and
// must never be written or freed.
struct EmptyBuffer {
    CString::Data header;  // NOLINT: layout shared with allocated buffers
    char text[sizeof(void*)];
};

}  // namespace

// Defined outside the anonymous namespace so that CString::Data is complete.
static EmptyBuffer g_empty = {{-1, 0, 0}, {0}};

namespace {

char* EmptyText() { return g_empty.header.data(); }

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Length of the character at text[i] within a text of length len.
int CharLen(const char* text, int i, int len) {
    // A lead byte in the last position has no partner and counts as one byte, so a scan never
    // steps beyond len.
    return (FwIsLeadByte(text[i]) && i + 1 < len) ? 2 : 1;
}

// Folds ASCII letters only and does not depend on the locale. Callers must keep trail bytes away
// from it, since these can have the values of letters.
char FoldLower(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Narrows a size to int or throws. The limit lies below INT_MAX, so adding 1 for a terminator
// afterwards cannot overflow. A negative int cast to size_t becomes huge and is rejected here too.
int CheckedLength(size_t length) {
    if (length >= static_cast<size_t>(INT_MAX) - 64) {
        FwThrowMemoryException();
    }
    return static_cast<int>(length);
}

// A null pointer counts as empty text, which is how the const char* constructor, assignment and
// append accept null.
int SafeLength(const char* text) {
    return text ? CheckedLength(std::strlen(text)) : 0;
}

}  // namespace

BOOL FwIsLeadByte(char ch) noexcept {
    return qn::misc::IsCp932LeadByte(static_cast<unsigned char>(ch)) ? TRUE : FALSE;
}

// Works on terminated text without knowing its length. At the terminator the index comes back
// unchanged, so a caller must test for the end itself; a lead byte right before the terminator
// advances by 1 only.
int FwNextCharIndex(const char* text, int index) noexcept {
    if (!text[index]) {
        return index;
    }
    return index + ((FwIsLeadByte(text[index]) && text[index + 1]) ? 2 : 1);
}

// ---------------------------------------------------------------------------
// Buffer management

CString::Data* CString::GetData() const noexcept {
    // Steps back from the text to its header. This holds only while m_pchData points at the first
    // text byte of a buffer laid out like Data.
    return reinterpret_cast<Data*>(m_pchData) - 1;
}

// Gives up this object's reference and leaves it as a valid empty string, so calling it twice does
// no harm. Whoever brings the count to 0 frees the block.
void CString::Release() noexcept {
    Data* data = GetData();
    if (data != &g_empty.header) {
        if (::InterlockedDecrement(&data->nRefs) <= 0) {
            FwFree(data);
        }
        m_pchData = EmptyText();
    }
}

// Does not release the buffer held before: the caller must be empty, have called Release, or have
// saved the old pointer as CopyBeforeWrite does. The new length is set at once although only the
// terminator is written, so the caller has to fill the bytes or correct nDataLength.
void CString::AllocBuffer(int length) {
    if (length == 0) {
        m_pchData = EmptyText();
        return;
    }
    CheckedLength(static_cast<size_t>(length));
    auto* data = static_cast<Data*>(FwAlloc(sizeof(Data) + static_cast<size_t>(length) + 1));
    data->nRefs = 1;
    data->nDataLength = length;
    data->nAllocLength = length;
    data->data()[length] = '\0';
    m_pchData = data->data();
}

// Makes the buffer private before an in-place change. It may move the text, so pointers taken from
// m_pchData earlier must be fetched again. The new buffer has exactly the text's length, without
// spare capacity.
void CString::CopyBeforeWrite() {
    Data* data = GetData();
    if (data->nRefs > 1) {
        char* old = m_pchData;
        int length = data->nDataLength;
        AllocBuffer(length);
        std::memcpy(m_pchData, old, static_cast<size_t>(length) + 1);
        // The old reference is dropped only after the copy, which keeps the source alive
        // meanwhile. If the other owners let go in between, this one is the last and must free the
        // block.
        if (::InterlockedDecrement(&data->nRefs) <= 0) {
            FwFree(data);
        }
    }
}

// Gives a private buffer of at least `length` bytes; contents undefined.
void CString::AllocBeforeWrite(int length) {
    // The old text is released rather than copied. When the present buffer is large enough and
    // unshared it is kept with its nDataLength unchanged, so the caller must set the length.
    Data* data = GetData();
    if (data == &g_empty.header || data->nRefs > 1 || length > data->nAllocLength) {
        Release();
        AllocBuffer(length);
    }
}

void CString::AssignCopy(const char* text, int length) {
    if (length == 0) {
        Empty();
        return;
    }
    // The source may live inside our own buffer.
    CString copy;
    copy.AllocBuffer(length);
    std::memcpy(copy.m_pchData, text, static_cast<size_t>(length));
    *this = std::move(copy);
}

// Appends in place when this object is the sole owner and the capacity suffices, otherwise moves
// to a larger buffer. The text may lie in this string's own buffer: the old buffer lives until the
// final move assignment.
void CString::ConcatInPlace(const char* text, int length) {
    if (length == 0) {
        return;
    }
    int oldLength = GetLength();
    int newLength = CheckedLength(static_cast<size_t>(oldLength) + static_cast<size_t>(length));
    Data* data = GetData();
    if (data->nRefs == 1 && newLength <= data->nAllocLength) {
        std::memmove(m_pchData + oldLength, text, static_cast<size_t>(length));
        data->nDataLength = newLength;
        m_pchData[newLength] = '\0';
        return;
    }
    CString result;
    // Grow geometrically so that repeated appends stay linear.
    int capacity = newLength;
    // Adds half as much again, but only for a string that already had text; a first append gets an
    // exact fit. Appending 4 bytes to 10 gives length 14 and capacity 21. The INT_MAX / 2 bound
    // keeps the sum within int.
    if (oldLength > 0 && newLength < INT_MAX / 2) {
        capacity = newLength + newLength / 2;
    }
    result.AllocBuffer(capacity);
    std::memcpy(result.m_pchData, m_pchData, static_cast<size_t>(oldLength));
    std::memcpy(result.m_pchData + oldLength, text, static_cast<size_t>(length));
    // AllocBuffer recorded the whole capacity as the length, so the true length and terminator are
    // set here.
    result.GetData()->nDataLength = newLength;
    result.m_pchData[newLength] = '\0';
    *this = std::move(result);
}

void CString::AssignWide(const wchar_t* text) {
    if (!text || !*text) {
        Empty();
        return;
    }
    // The cast relies on wchar_t being a 16-bit UTF-16 unit, as on Windows. The view ends at the
    // first null character.
    std::string bytes = qn::misc::Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(text)));
    AssignCopy(bytes.data(), CheckedLength(bytes.size()));
}

// ---------------------------------------------------------------------------
// Construction and assignment

CString::CString() noexcept : m_pchData(EmptyText()) {}

CString::CString(const CString& other) noexcept : m_pchData(other.m_pchData) {
    Data* data = GetData();
    if (data != &g_empty.header) {
        ::InterlockedIncrement(&data->nRefs);
    }
}

// The reference moves over without touching the count; the source must then point at the empty
// buffer or both destructors would release the same reference.
CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) {
    other.m_pchData = EmptyText();
}

// The pointer has to be valid before AssignCopy runs, because that path ends in Release, which
// reads the header.
CString::CString(const char* text) : m_pchData(EmptyText()) {
    AssignCopy(text, SafeLength(text));
}

// Copies exactly length bytes without looking for a terminator, so the source must have that many
// and embedded nulls are kept. A null pointer or a length of 0 or less gives an empty string.
CString::CString(const char* text, int length) : m_pchData(EmptyText()) {
    if (text && length > 0) {
        AssignCopy(text, length);
    }
}

CString::CString(char ch, int repeat) : m_pchData(EmptyText()) {
    if (repeat > 0) {
        AllocBuffer(repeat);
        std::memset(m_pchData, ch, static_cast<size_t>(repeat));
    }
}

CString::CString(const wchar_t* text) : m_pchData(EmptyText()) {
    AssignWide(text);
}

CString::~CString() {
    Release();
}

CString& CString::operator=(const CString& other) noexcept {
    // Equal pointers mean self-assignment or an already shared buffer, and nothing needs to
    // change. Otherwise the temporary takes the old buffer in the swap and releases it in its
    // destructor.
    if (m_pchData != other.m_pchData) {
        CString copy(other);
        std::swap(m_pchData, copy.m_pchData);
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release();
        m_pchData = other.m_pchData;
        other.m_pchData = EmptyText();
    }
    return *this;
}

CString& CString::operator=(const char* text) {
    AssignCopy(text, SafeLength(text));
    return *this;
}

CString& CString::operator=(char ch) {
    AssignCopy(&ch, 1);
    return *this;
}

CString& CString::operator=(const wchar_t* text) {
    AssignWide(text);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    // For s += s the extra reference raises the count to 2, so ConcatInPlace builds a new buffer
    // and the source stays intact. With a separate buffer in other, this string's count is
    // unaffected and appending in place remains possible.
    CString keep(other);  // other may be *this
    ConcatInPlace(keep.m_pchData, keep.GetLength());
    return *this;
}

CString& CString::operator+=(const char* text) {
    ConcatInPlace(text, SafeLength(text));
    return *this;
}

CString& CString::operator+=(char ch) {
    ConcatInPlace(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    // Starts by sharing a's buffer; the append then sees the second reference and builds its own
    // buffer, leaving a unchanged. If b is empty the result simply goes on sharing with a.
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

// ---------------------------------------------------------------------------
// Access

int CString::GetLength() const noexcept {
    return GetData()->nDataLength;
}

void CString::Empty() noexcept {
    Release();
}

char CString::GetAt(int index) const {
    return (index >= 0 && index < GetLength()) ? m_pchData[index] : '\0';
}

void CString::SetAt(int index, char ch) {
    // An index out of range is ignored. Testing it before CopyBeforeWrite avoids a needless copy
    // and keeps the shared empty buffer from being written.
    if (index >= 0 && index < GetLength()) {
        CopyBeforeWrite();
        m_pchData[index] = ch;
    }
}

// Compares bytes up to the first null, so text after an embedded null is not considered. A null
// argument compares like an empty string.
int CString::Compare(const char* text) const noexcept {
    return std::strcmp(m_pchData, text ? text : "");
}

int CString::CompareNoCase(const char* text) const noexcept {
    const auto* a = reinterpret_cast<const unsigned char*>(m_pchData);
    const auto* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (size_t i = 0;;) {
        // Double-byte characters are compared exactly, without folding. The pairs 83 41 and 83 61
        // are different characters, yet folding their trail bytes as 'A' and 'a' would make them
        // equal. If b ends early, its terminator differs from a's nonzero byte and the loop
        // returns before reading further.
        if (FwIsLeadByte(static_cast<char>(a[i])) && a[i + 1]) {
            for (int k = 0; k < 2; ++k, ++i) {
                if (a[i] != b[i]) {
                    return a[i] < b[i] ? -1 : 1;
                }
            }
            continue;
        }
        auto ca = static_cast<unsigned char>(FoldLower(static_cast<char>(a[i])));
        auto cb = static_cast<unsigned char>(FoldLower(static_cast<char>(b[i])));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (!ca) {
            return 0;
        }
        ++i;
    }
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// Clamps the range to the text instead of failing: on 5 bytes, Mid(3, 10) gives the last 2. A
// negative first becomes 0 without shortening count. Offsets are bytes, so the caller must pick
// character boundaries to avoid cutting a double-byte character.
CString CString::Mid(int first, int count) const {
    int length = GetLength();
    if (first < 0) {
        first = 0;
    }
    if (first > length) {
        first = length;
    }
    if (count < 0) {
        count = 0;
    }
    if (count > length - first) {
        count = length - first;
    }
    // The whole text is returned by sharing the buffer, without copying bytes.
    if (first == 0 && count == length) {
        return *this;
    }
    return CString(m_pchData + first, count);
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    int length = GetLength();
    if (count < 0) {
        count = 0;
    }
    if (count > length) {
        count = length;
    }
    return Mid(length - count, count);
}

// ---------------------------------------------------------------------------
// Double-byte aware scans

int CString::Find(char ch, int start) const noexcept {
    int length = GetLength();
    // Begins at 0 even when start is larger, because only a walk from the beginning shows whether
    // a byte is a lead or a trail byte. In 83 5C the second byte equals a backslash but is not
    // found as one. A start inside a double-byte character takes effect at the next character.
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (i >= start && m_pchData[i] == ch) {
            return i;
        }
    }
    return -1;
}

int CString::Find(const char* sub, int start) const noexcept {
    int length = GetLength();
    int subLength = SafeLength(sub);
    if (start < 0) {
        start = 0;
    }
    // Matches are accepted only at character starts, so sub cannot match from the middle of a
    // double-byte character. An empty sub matches at the first character start not before start,
    // including the end of the text.
    for (int i = 0; i <= length - subLength; i += (i < length ? CharLen(m_pchData, i, length) : 1)) {
        if (i >= start && std::memcmp(m_pchData + i, sub, static_cast<size_t>(subLength)) == 0) {
            return i;
        }
    }
    return -1;
}

int CString::ReverseFind(char ch) const noexcept {
    int length = GetLength();
    int found = -1;
    // Walks forward and remembers the last hit, since going backwards could not tell a trail byte
    // from a single-byte character.
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (m_pchData[i] == ch) {
            found = i;
        }
    }
    return found;
}

int CString::FindOneOf(const char* charSet) const noexcept {
    if (!charSet) {
        return -1;
    }
    int length = GetLength();
    int setLength = SafeLength(charSet);
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        int n = CharLen(m_pchData, i, length);
        for (int k = 0; k < setLength; k += CharLen(charSet, k, setLength)) {
            // Both texts are stepped by whole characters and must agree in width, so a trail byte
            // in either cannot match a single-byte character in the other.
            if (CharLen(charSet, k, setLength) == n && std::memcmp(m_pchData + i, charSet + k, static_cast<size_t>(n)) == 0) {
                return i;
            }
        }
    }
    return -1;
}

// Changes ASCII letters only; stepping by character leaves trail bytes in the letter range
// untouched. CopyBeforeWrite must come before the reference into the buffer is taken.
void CString::MakeUpper() {
    CopyBeforeWrite();
    int length = GetLength();
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        char& ch = m_pchData[i];
        if (ch >= 'a' && ch <= 'z' && CharLen(m_pchData, i, length) == 1) {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
}

void CString::MakeLower() {
    CopyBeforeWrite();
    int length = GetLength();
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (CharLen(m_pchData, i, length) == 1) {
            m_pchData[i] = FoldLower(m_pchData[i]);
        }
    }
}

void CString::TrimLeft() {
    int length = GetLength();
    int i = 0;
    while (i < length && IsSpace(m_pchData[i])) {
        ++i;
    }
    Delete(0, i);
}

void CString::TrimLeft(char target) {
    int length = GetLength();
    int i = 0;
    while (i < length && m_pchData[i] == target && CharLen(m_pchData, i, length) == 1) {
        ++i;
    }
    Delete(0, i);
}

// Scans forward and notes the end of the last character to keep, which also leaves trailing
// double-byte characters whole.
void CString::TrimRight() {
    int length = GetLength();
    int keep = 0;
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (!IsSpace(m_pchData[i]) || CharLen(m_pchData, i, length) == 2) {
            keep = i + CharLen(m_pchData, i, length);
        }
    }
    Delete(keep, length - keep);
}

// Works like the version for white space. With target 5C, the bytes 41 83 5C 5C keep 3: the first
// 5C is the trail byte of 83 and only the last one is cut off.
void CString::TrimRight(char target) {
    int length = GetLength();
    int keep = 0;
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (m_pchData[i] != target || CharLen(m_pchData, i, length) == 2) {
            keep = i + CharLen(m_pchData, i, length);
        }
    }
    Delete(keep, length - keep);
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    int length = GetLength();
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (m_pchData[i] == oldCh && CharLen(m_pchData, i, length) == 1) {
            // The copy is made at the first hit, so a shared string without oldCh stays shared.
            if (count++ == 0) {
                CopyBeforeWrite();
            }
            m_pchData[i] = newCh;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    int oldLength = SafeLength(oldText);
    if (oldLength == 0) {
        return 0;
    }
    int newLength = SafeLength(newText);
    CString result;
    int count = 0;
    int from = 0;
    // Searching resumes behind the matched text in the unchanged source, so inserted text is not
    // searched again: replacing "a" by "aa" in "aba" gives "aabaa" and returns 2. Since *this is
    // not modified until the loop ends, both arguments may point into it.
    for (int at = Find(oldText, 0); at >= 0; at = Find(oldText, from)) {
        result.ConcatInPlace(m_pchData + from, at - from);
        result.ConcatInPlace(newText, newLength);
        from = at + oldLength;
        ++count;
    }
    // Without a match the string keeps its buffer, shared or not.
    if (count) {
        result.ConcatInPlace(m_pchData + from, GetLength() - from);
        *this = std::move(result);
    }
    return count;
}

int CString::Remove(char ch) {
    int length = GetLength();
    int count = 0;
    for (int i = 0; i < length; i += CharLen(m_pchData, i, length)) {
        if (m_pchData[i] == ch && CharLen(m_pchData, i, length) == 1) {
            ++count;
        }
    }
    if (count == 0) {
        return 0;
    }
    // The counting pass above avoids a copy when there is nothing to remove. This pass closes the
    // gaps in place; out never passes i, so no unread byte is overwritten.
    CopyBeforeWrite();
    int out = 0;
    for (int i = 0; i < length;) {
        int n = CharLen(m_pchData, i, length);
        if (!(n == 1 && m_pchData[i] == ch)) {
            std::memmove(m_pchData + out, m_pchData + i, static_cast<size_t>(n));
            out += n;
        }
        i += n;
    }
    m_pchData[out] = '\0';
    GetData()->nDataLength = out;
    return count;
}

int CString::Insert(int index, char ch) {
    return Insert(index, CString(ch, 1));
}

// The index is clamped to 0..length, so a large one appends. The result is assembled separately,
// which allows text to point into this string.
int CString::Insert(int index, const char* text) {
    int length = GetLength();
    if (index < 0) {
        index = 0;
    }
    if (index > length) {
        index = length;
    }
    CString result(m_pchData, index);
    result += text;
    result.ConcatInPlace(m_pchData + index, length - index);
    *this = std::move(result);
    return GetLength();
}

// Returns the new length. A negative index becomes 0 with count unchanged, so Delete(-2, 3) on
// "abcdef" leaves "def". The capacity stays allocated unless a shared buffer had to be copied.
int CString::Delete(int index, int count) {
    int length = GetLength();
    if (index < 0) {
        index = 0;
    }
    if (count <= 0 || index >= length) {
        return length;
    }
    if (count > length - index) {
        count = length - index;
    }
    CopyBeforeWrite();
    // The extra byte moves the terminator along with the tail.
    std::memmove(m_pchData + index, m_pchData + index + count, static_cast<size_t>(length - index - count) + 1);
    GetData()->nDataLength = length - count;
    return length - count;
}

// ---------------------------------------------------------------------------

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// Formats twice, first to measure and then to write; each pass needs its own va_copy because
// reading the arguments uses up the list. The output goes to a separate string, so an argument may
// be this string's own text. An error or empty output leaves the string empty.
void CString::FormatV(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0) {
        Empty();
        return;
    }
    CString result;
    result.AllocBuffer(CheckedLength(static_cast<size_t>(needed)));
    va_list write;
    va_copy(write, args);
    std::vsnprintf(result.m_pchData, static_cast<size_t>(needed) + 1, format, write);
    va_end(write);
    *this = std::move(result);
}

namespace {

// The text of string `id` in module `module`; false when it has none. String
// tables are blocks of 16 counted UTF-16 strings; an empty entry means "none".
bool FindStringResource(HINSTANCE module, UINT id, const wchar_t*& text, int& length) {
    if (!module) {
        return false;
    }
    // Block numbers start at 1 and the low four bits pick the entry: id 1000 is in block 63 (1000
    // / 16 = 62, plus 1) at entry 8.
    HRSRC block = ::FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), reinterpret_cast<LPCWSTR>(RT_STRING));
    if (!block) {
        return false;
    }
    HGLOBAL loaded = ::LoadResource(module, block);
    const auto* p = static_cast<const WORD*>(loaded ? ::LockResource(loaded) : nullptr);
    // Size in 16-bit words, the unit in which pos moves through the block.
    DWORD size = ::SizeofResource(module, block) / sizeof(WORD);
    if (!p) {
        return false;
    }
    DWORD pos = 0;
    for (UINT entry = 0; entry < (id & 15); ++entry) {
        if (pos >= size) {
            return false;
        }
        // Skips one entry: its count word and that many characters. Entries have no index, so the
        // earlier ones must be walked.
        pos += 1 + p[pos];
    }
    // Checks that the count word lies in the block, that the entry is not empty, and that its
    // characters fit before the block's end.
    if (pos >= size || p[pos] == 0 || pos + 1 + p[pos] > size) {
        return false;
    }
    // The text points into the module's resource data and has no terminator, so it is usable only
    // together with length and while the module stays loaded.
    length = p[pos];
    text = reinterpret_cast<const wchar_t*>(p + pos + 1);
    return true;
}

}  // namespace

// Looks in the resource module first and falls back to the instance module when that is a
// different one. If neither has the text, the function returns FALSE and the string keeps its old
// content.
BOOL CString::LoadString(UINT id) {
    const wchar_t* text = nullptr;
    int length = 0;
    HINSTANCE resources = FwGetResourceHandle();
    if (!FindStringResource(resources, id, text, length)) {
        HINSTANCE instance = FwGetInstanceHandle();
        if (instance == resources || !FindStringResource(instance, id, text, length)) {
            return FALSE;
        }
    }
    std::string bytes = qn::misc::Utf16ToCp932(
        std::u16string_view(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length)));
    AssignCopy(bytes.data(), CheckedLength(bytes.size()));
    return TRUE;
}

// Gives an unshared buffer with room for at least minLength bytes plus terminator and keeps the
// present text. The recorded length does not follow what the caller writes; ReleaseBuffer has to
// set it afterwards. For an empty string with minLength 0 the result may be the shared buffer,
// which must not be written.
char* CString::GetBuffer(int minLength) {
    if (minLength < 0) {
        minLength = 0;
    }
    Data* data = GetData();
    if (data->nRefs > 1 || minLength > data->nAllocLength || data == &g_empty.header) {
        int length = GetLength();
        if (minLength < length) {
            minLength = length;
        }
        if (minLength == 0) {
            return m_pchData;  // the shared empty buffer holds the terminator only
        }
        CString copy;
        copy.AllocBuffer(minLength);
        std::memcpy(copy.m_pchData, m_pchData, static_cast<size_t>(length) + 1);
        // AllocBuffer set the length to the full capacity; the string still has only its old text.
        copy.GetData()->nDataLength = length;
        *this = std::move(copy);
    }
    return m_pchData;
}

// Sets the length at once, so bytes beyond the old text are undefined until the caller fills them.
// The shared empty buffer is returned untouched.
char* CString::GetBufferSetLength(int length) {
    GetBuffer(length);
    if (GetData() != &g_empty.header) {
        GetData()->nDataLength = length;
        m_pchData[length] = '\0';
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int newLength) {
    Data* data = GetData();
    if (data == &g_empty.header) {
        return;
    }
    if (newLength < 0) {
        // A negative length means measuring up to the first null. The search is bounded by the
        // capacity, so text written without a terminator ends there and gets one below.
        newLength = static_cast<int>(strnlen(m_pchData, static_cast<size_t>(data->nAllocLength)));
    }
    if (newLength > data->nAllocLength) {
        newLength = data->nAllocLength;
    }
    data->nDataLength = newLength;
    m_pchData[newLength] = '\0';
}

// Reallocates to the exact length when there is spare capacity. A string emptied by Delete thereby
// returns its block and goes back to the shared buffer.
void CString::FreeExtra() {
    if (GetData()->nAllocLength != GetLength()) {
        CString copy(m_pchData, GetLength());
        *this = std::move(copy);
    }
}

std::wstring CString::ToWide() const {
    std::u16string wide = qn::misc::Cp932ToUtf16(std::string_view(m_pchData, static_cast<size_t>(GetLength())));
    // Copies the UTF-16 units one by one into wchar_t, surrogates included.
    return std::wstring(wide.begin(), wide.end());
}

// The caller owns the result and frees it with SysFreeString. A failed allocation throws, so null
// is not returned.
BSTR CString::AllocSysString() const {
    std::wstring wide = ToWide();
    BSTR result = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!result) {
        FwThrowMemoryException();
    }
    return result;
}

// ---------------------------------------------------------------------------

int FwAnsiToWide(wchar_t* dst, const char* src, int dstCount) {
    std::u16string wide = qn::misc::Cp932ToUtf16(std::string_view(src ? src : ""));
    int needed = CheckedLength(wide.size()) + 1;
    if (!dst) {
        return needed;
    }
    if (dstCount <= 0) {
        return 0;
    }
    int n = needed - 1;
    if (n > dstCount - 1) {
        n = dstCount - 1;
        if (n > 0 && wide[static_cast<size_t>(n) - 1] >= 0xD800 && wide[static_cast<size_t>(n) - 1] <= 0xDBFF) {
            --n;  // keep surrogate pairs whole
        }
    }
    std::memcpy(dst, wide.data(), static_cast<size_t>(n) * sizeof(wchar_t));
    dst[n] = L'\0';
    return n + 1;
}

// Mirrors FwAnsiToWide, with counts in bytes including the terminator.
int FwWideToAnsi(char* dst, const wchar_t* src, int dstCount) {
    std::string bytes = qn::misc::Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(src ? src : L"")));
    int needed = CheckedLength(bytes.size()) + 1;
    if (!dst) {
        return needed;
    }
    if (dstCount <= 0) {
        return 0;
    }
    int length = needed - 1;
    int n = 0;
    // Advances by whole characters so that a cut never leaves a lone lead byte. Two double-byte
    // characters with dstCount 4 have room for 3 bytes, so only the first is copied and the result
    // is 3.
    while (n < length) {
        int next = n + CharLen(bytes.data(), n, length);
        if (next > dstCount - 1) {
            break;
        }
        n = next;
    }
    std::memcpy(dst, bytes.data(), static_cast<size_t>(n));
    dst[n] = '\0';
    return n + 1;
}
