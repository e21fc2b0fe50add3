/*
 * Carries copied frames between documents and programs through the system clipboard. Put stores
 * the frames behind a length word and adds their text for other programs; Get reads the length
 * back and copies out just that many bytes. Both open the clipboard with a few retries and close
 * it again before returning.
 */
#include "layout/win/SystemFrameClipboard.h"

#include <cstring>

namespace qn::pcx {
namespace {

// The clipboard may be held by another program for a moment.
bool OpenClipboardSoon()
{
    // Ten tries with 10 ms between them, so a busy clipboard delays the caller by roughly a tenth
    // of a second at worst.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(nullptr))
            return true;
        Sleep(10);
    }
    return false;
}

HGLOBAL BlockOf(const void* data, std::size_t size)
{
    // The clipboard takes movable memory only. A size of 0 is raised to 1, since a movable block
    // of no bytes has no memory to lock.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block)
        return nullptr;
    if (void* at = GlobalLock(block)) {
        if (size)
            std::memcpy(at, data, size);
        GlobalUnlock(block);
        return block;
    }
    GlobalFree(block);
    return nullptr;
}

}  // namespace

UINT SystemFrameClipboard::Format()
{
    static const UINT format = RegisterClipboardFormatW(kFormatName);
    return format;
}

bool SystemFrameClipboard::Put(std::vector<std::uint8_t> frames, const std::u16string& text)
{
    if (!Format() || !OpenClipboardSoon())
        return false;
    bool ok = EmptyClipboard() != FALSE;
    // A size word first: a block may be larger than what was put in it.
    std::vector<std::uint8_t> bytes(sizeof(std::uint64_t) + frames.size());
    // For 100 bytes of frames the block is 108 bytes long and its first 8 hold the number 100.
    const std::uint64_t size = frames.size();
    std::memcpy(bytes.data(), &size, sizeof size);
    if (!frames.empty())
        std::memcpy(bytes.data() + sizeof size, frames.data(), frames.size());
    HGLOBAL block = ok ? BlockOf(bytes.data(), bytes.size()) : nullptr;
    // On success the system owns the block and it must not be freed here; on failure it is still
    // ours.
    ok = block && SetClipboardData(Format(), block);
    if (block && !ok)
        GlobalFree(block);
    if (ok && !text.empty()) {
        // The extra unit is the terminating zero that CF_UNICODETEXT requires. If the text cannot
        // be stored, the frames still count as copied.
        HGLOBAL plain = BlockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t));
        if (plain && !SetClipboardData(CF_UNICODETEXT, plain))
            GlobalFree(plain);
    }
    CloseClipboard();
    return ok;
}

bool SystemFrameClipboard::Get(std::vector<std::uint8_t>& frames)
{
    frames.clear();
    if (!Format() || !OpenClipboardSoon())
        return false;
    // The block belongs to the clipboard: it is copied before the clipboard closes and never freed
    // here.
    if (HGLOBAL block = GetClipboardData(Format())) {
        const SIZE_T held = GlobalSize(block);
        if (const auto* at = static_cast<const std::uint8_t*>(GlobalLock(block))) {
            std::uint64_t size = 0;
            if (held >= sizeof size) {
                std::memcpy(&size, at, sizeof size);
                // Compared by subtraction, because adding 8 to a huge stored size could wrap
                // around and pass the test.
                if (size <= held - sizeof size)
                    frames.assign(at + sizeof size, at + sizeof size + size);
            }
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return !frames.empty();
}

// Asks only whether the format is present, without opening the clipboard or checking the contents.
bool SystemFrameClipboard::HasFrames() { return Format() && IsClipboardFormatAvailable(Format()); }

void InstallSystemFrameClipboard()
{
    // Static, so the pointer handed over stays valid after this function returns.
    static SystemFrameClipboard clipboard;
    SetFrameClipboard(&clipboard);
}

}  // namespace qn::pcx
