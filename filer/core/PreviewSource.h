#pragma once
// What the file dialog's preview shows for the focused item: a card's
// picture from its document information, or a text saying why there is none.
// Nothing here trusts the file: a damaged one only gives the text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace filer {

struct PreviewSource {
    std::vector<std::uint8_t> png;  // the card's picture when not empty
    std::u16string text;            // otherwise what the pane says
    // The file has a password: "!" asks for it before the picture shows.
    bool needsPassword = false;
};

// What the pane says for a file it cannot draw.
inline constexpr std::u16string_view kNoPreviewText = u"このファイルはビューア表示できません。";

PreviewSource ResolvePreview(const std::filesystem::path& path, std::u16string_view password = {});

}  // namespace filer
