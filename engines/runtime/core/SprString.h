#pragma once
// The engines' string: a kind word and a counted UTF-16 buffer of the data run
// time. Kind 1 borrows (normally the shared empty text), kind 2 owns its buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn::spr {

// Heap text of the run time. count includes the terminating zero (length + 1);
// the characters follow the count word.
struct TextBuf {
    std::uint32_t count;
    char16_t text[1];

    char16_t* chars() noexcept { return text; }
    const char16_t* chars() const noexcept { return text; }
    std::uint32_t length() const noexcept { return count ? count - 1 : 0; }
    std::u16string_view view() const noexcept { return {text, length()}; }
};

inline constexpr std::uint32_t kStringBorrowed = 1;
inline constexpr std::uint32_t kStringOwned = 2;

// The process-wide empty text {1, 0}. Never written, never freed.
TextBuf* SharedEmptyText() noexcept;

// 485 (486 is the same entry): a zero-filled buffer with count set; the
// caller writes the text. count 0 is taken as 1.
TextBuf* AllocText(std::uint32_t count);
// 484: frees a buffer from AllocText; null and the shared empty text are ignored.
void FreeText(TextBuf* buf) noexcept;
// Counted copy (a null buffer copies as the empty text).
TextBuf* DupBuffer(const TextBuf* buf);
inline void FreeBuffer(TextBuf* buf) noexcept { FreeText(buf); }
// A new buffer holding text and its terminating zero.
TextBuf* MakeTextBuf(std::u16string_view text);

}  // namespace qn::spr

class CSprString {
public:
    std::uint32_t kind;
    qn::spr::TextBuf* buf;

    CSprString() noexcept;                      // kind 1 on the shared empty text
    explicit CSprString(std::u16string_view text);
    CSprString(const CSprString& other);        // CopyFrom
    CSprString(CSprString&& other) noexcept;
    CSprString& operator=(const CSprString& other);
    CSprString& operator=(CSprString&& other) noexcept;
    ~CSprString();

    std::uint32_t Length() const noexcept { return buf ? buf->length() : 0; }
    bool IsEmpty() const noexcept { return Length() == 0; }
    const char16_t* Text() const noexcept;     // never null, always zero-terminated
    std::u16string_view View() const noexcept { return {Text(), Length()}; }
    std::u16string Str() const { return std::u16string(View()); }
    bool IsOwned() const noexcept { return kind == qn::spr::kStringOwned; }

    // Kind 2: frees the buffer. Afterwards the string is kind 1 on the shared empty text.
    void Release() noexcept;
    // Kind 1 shares the other's buffer, kind 2 duplicates it.
    void CopyFrom(const CSprString& other);
    // Null or "": the shared empty text; otherwise an owned copy. An owned
    // buffer held before is released.
    void AssignW(const char16_t* text);
    void Assign(std::u16string_view text);
    // Borrows a buffer someone else owns (kind 1); the caller keeps it alive.
    void Borrow(qn::spr::TextBuf* other) noexcept;
    // Takes ownership of a buffer from AllocText (kind 2).
    void Adopt(qn::spr::TextBuf* owned) noexcept;

    // 377 / 379: append; a kind-1 string becomes kind 2 with its own buffer.
    void AppendText(const char16_t* text);
    void Append(std::u16string_view text);
    void AppendString(const CSprString& other) { Append(other.View()); }
    void AppendChar(char16_t ch) { Append(std::u16string_view(&ch, 1)); }

    // Unsigned on purpose: a start past the end gives "", a count past the end
    // is clamped, so a negative argument converted to unsigned acts as huge.
    CSprString Mid(std::uint32_t start, std::uint32_t count) const;
    CSprString Right(std::uint32_t count) const;

    friend bool operator==(const CSprString& a, const CSprString& b) noexcept {
        return a.View() == b.View();
    }
};

namespace qn::spr {
// 377 and 379 as free entries.
inline void AppendText(CSprString* s, const char16_t* text) { s->AppendText(text); }
inline void AppendString(CSprString* s, const CSprString* other) { s->AppendString(*other); }
}  // namespace qn::spr
