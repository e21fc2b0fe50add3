/*
 * Implements a string that either borrows a counted buffer or owns one, with kind telling which.
 * Assignments go through Release, which frees only an owned buffer and falls back to the shared
 * empty text, before the new buffer is borrowed or adopted. Append and Mid build new buffers
 * rather than edit the current one, so other strings borrowing it see no change.
 */
#include "runtime/core/SprString.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace qn::spr {
namespace {

TextBuf g_sharedEmpty{1, {0}};

std::size_t BufBytes(std::uint32_t count) {
    return offsetof(TextBuf, text) + static_cast<std::size_t>(count) * sizeof(char16_t);
}

}  // namespace

TextBuf* SharedEmptyText() noexcept { return &g_sharedEmpty; }

TextBuf* AllocText(std::uint32_t count) {
    if (count == 0) {
        count = 1;
    }
    const std::size_t bytes = BufBytes(count);
    // A count of 1 needs 4 + 2 = 6 bytes, less than the padded struct, so the struct's size is the
    // minimum.
    void* mem = ::operator new(std::max(bytes, sizeof(TextBuf)));
    std::memset(mem, 0, std::max(bytes, sizeof(TextBuf)));
    auto* buf = static_cast<TextBuf*>(mem);
    buf->count = count;
    return buf;
}

void FreeText(TextBuf* buf) noexcept {
    if (buf && buf != &g_sharedEmpty) {
        ::operator delete(buf);
    }
}

TextBuf* MakeTextBuf(std::u16string_view text) {
    // The extra character is the terminator, already zero from AllocText: "hello" gets count 6.
    TextBuf* buf = AllocText(static_cast<std::uint32_t>(text.size() + 1));
    if (!text.empty()) {
        std::memcpy(buf->chars(), text.data(), text.size() * sizeof(char16_t));
    }
    return buf;
}

TextBuf* DupBuffer(const TextBuf* buf) {
    return MakeTextBuf(buf ? buf->view() : std::u16string_view());
}

}  // namespace qn::spr

using qn::spr::TextBuf;

CSprString::CSprString() noexcept : kind(qn::spr::kStringBorrowed), buf(qn::spr::SharedEmptyText()) {}

// Delegating first gives kind and buf valid values, which the Release inside Assign relies on.
CSprString::CSprString(std::u16string_view text) : CSprString() { Assign(text); }

CSprString::CSprString(const CSprString& other) : CSprString() { CopyFrom(other); }

CSprString::CSprString(CSprString&& other) noexcept : kind(other.kind), buf(other.buf) {
    // The source goes back to the shared empty text, so its destructor does not free the buffer
    // taken here.
    other.kind = qn::spr::kStringBorrowed;
    other.buf = qn::spr::SharedEmptyText();
}

CSprString& CSprString::operator=(const CSprString& other) {
    if (this != &other) {
        // Copying aside first means a failed allocation leaves this string as it was.
        CSprString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CSprString& CSprString::operator=(CSprString&& other) noexcept {
    if (this != &other) {
        Release();
        kind = other.kind;
        buf = other.buf;
        other.kind = qn::spr::kStringBorrowed;
        other.buf = qn::spr::SharedEmptyText();
    }
    return *this;
}

CSprString::~CSprString() { Release(); }

const char16_t* CSprString::Text() const noexcept {
    return buf ? buf->chars() : qn::spr::SharedEmptyText()->chars();
}

void CSprString::Release() noexcept {
    if (kind == qn::spr::kStringOwned) {
        qn::spr::FreeText(buf);
    }
    kind = qn::spr::kStringBorrowed;
    buf = qn::spr::SharedEmptyText();
}

void CSprString::CopyFrom(const CSprString& other) {
    if (this == &other) {
        return;
    }
    if (other.kind == qn::spr::kStringOwned) {
        TextBuf* copy = qn::spr::DupBuffer(other.buf);
        Release();
        Adopt(copy);
    } else {
        TextBuf* shared = other.buf ? other.buf : qn::spr::SharedEmptyText();
        Release();
        // Release has already set kind to borrowed, so only the pointer is left to set.
        buf = shared;
    }
}

void CSprString::AssignW(const char16_t* text) {
    Assign(text ? std::u16string_view(text) : std::u16string_view());
}

void CSprString::Assign(std::u16string_view text) {
    if (text.empty()) {
        Release();
        return;
    }
    // Build first: text may point into our own buffer.
    TextBuf* copy = qn::spr::MakeTextBuf(text);
    Release();
    Adopt(copy);
}

// The current buffer is released first, so a buffer this string owns must not be passed in.
void CSprString::Borrow(TextBuf* other) noexcept {
    Release();
    buf = other ? other : qn::spr::SharedEmptyText();
}

void CSprString::Adopt(TextBuf* owned) noexcept {
    Release();
    if (owned) {
        kind = qn::spr::kStringOwned;
        buf = owned;
    }
}

void CSprString::AppendText(const char16_t* text) {
    if (text) {
        Append(std::u16string_view(text));
    }
}

void CSprString::Append(std::u16string_view text) {
    if (text.empty()) {
        return;
    }
    const std::u16string_view old = View();
    // The old text is still needed here, and text may be part of it, so the old buffer is freed
    // only by Adopt below. "ab" plus "cd" asks for 2 + 2 + 1 = 5.
    TextBuf* joined = qn::spr::AllocText(static_cast<std::uint32_t>(old.size() + text.size() + 1));
    std::memcpy(joined->chars(), old.data(), old.size() * sizeof(char16_t));
    std::memcpy(joined->chars() + old.size(), text.data(), text.size() * sizeof(char16_t));
    Adopt(joined);
}

CSprString CSprString::Mid(std::uint32_t start, std::uint32_t count) const {
    const std::uint32_t length = Length();
    if (start > length) {
        start = 0;
        count = 0;
    } else if (count > length - start) {
        count = length - start;
    }
    CSprString out;
    // The result owns its buffer even when it is empty.
    out.Adopt(qn::spr::MakeTextBuf(View().substr(start, count)));
    return out;
}

CSprString CSprString::Right(std::uint32_t count) const {
    const std::uint32_t length = Length();
    // Clamped first so that length - count cannot wrap: Right(2) of "abcde" becomes Mid(3, 2),
    // "de".
    count = std::min(count, length);
    return Mid(length - count, count);
}
