#pragma once
// Cutting, copying and pasting frames with everything they hold (fields,
// elements, pictures, backgrounds, formats), also between documents. The
// frames travel as bytes in a store: the system clipboard on Windows, which
// the view library installs, else a store of the process.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/core/Document.h"

namespace qn::pcx {

class FrameClipboard {
public:
    virtual ~FrameClipboard() = default;
    // text: the frames' texts for other programs (may be empty).
    virtual bool Put(std::vector<std::uint8_t> frames, const std::u16string& text) = 0;
    virtual bool Get(std::vector<std::uint8_t>& frames) = 0;
    virtual bool HasFrames() = 0;
};

class MemoryFrameClipboard final : public FrameClipboard {
public:
    bool Put(std::vector<std::uint8_t> frames, const std::u16string& text) override;
    bool Get(std::vector<std::uint8_t>& frames) override;
    bool HasFrames() override { return !frames_.empty(); }

private:
    std::vector<std::uint8_t> frames_;
};

// The store the engine uses; null installs the process's own again.
FrameClipboard& TheFrameClipboard();
void SetFrameClipboard(FrameClipboard* clipboard);

// Where a pasted copy goes when a frame of the same rectangle is already there.
inline constexpr std::int32_t kPasteOffset = 500;

// Copies the area at index, or every selected area (-1). Fails with
// kInvalidArgument when there is nothing to copy.
std::uint32_t CopyFrames(Document& document, int index, FrameClipboard& clipboard);
// Appends the clipboard's frames as new areas (new numbers and frame ids,
// moved by kPasteOffset onto free places), recorded as one undo step; the
// copies become the selection. Address-side frames are not pasted into a
// message side.
std::uint32_t PasteFrames(Document& document, FrameClipboard& clipboard);

}  // namespace qn::pcx
