#pragma once
// The frame clipboard on the system clipboard: the frames in the engine's
// registered format "PORTACD.PostCardFrames", with their texts as
// CF_UNICODETEXT for other programs. Frames copied in one document (or one
// running program) paste into another.
#include <windows.h>

#include "layout/core/FrameClipboard.h"

namespace qn::pcx {

class SystemFrameClipboard final : public FrameClipboard {
public:
    static constexpr wchar_t kFormatName[] = L"PORTACD.PostCardFrames";

    bool Put(std::vector<std::uint8_t> frames, const std::u16string& text) override;
    bool Get(std::vector<std::uint8_t>& frames) override;
    bool HasFrames() override;

private:
    static UINT Format();
};

// Makes the engine copy and paste frames through the system clipboard.
void InstallSystemFrameClipboard();

}  // namespace qn::pcx
