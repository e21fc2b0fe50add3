#pragma once
// The engine's payload of a card file (the container's "Data" stream): a
// header and tagged chunks in little-endian order, never struct dumps, so the
// 32- and 64-bit builds write the same bytes. A CRC32 closes the payload.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "layout/core/Area.h"
#include "layout/core/Document.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx {

// 2: an envelope's opened flap is part of the page, its frames beside it.
inline constexpr std::uint32_t kCardPayloadVersion = 2;
inline constexpr std::uint32_t kFramesPayloadVersion = 1;

// A card file's content, parsed but not yet applied to a document.
struct LoadedCard {
    LoadedCard();
    ~LoadedCard();
    LoadedCard(const LoadedCard&) = delete;
    LoadedCard& operator=(const LoadedCard&) = delete;

    PcxDocumentData record;  // owns its buffers
    std::vector<AreaState> areas;
    DocumentPictures pictures;
    std::u16string originalPath;  // automatic backups: the file it stands for
    std::int32_t undecoratedFrames = 0;  // frames whose damaged decoration was left off
};

std::vector<std::uint8_t> SerializeCard(const Document& document, std::u16string_view originalPath = {});

// 0, or kCardFileDamaged for anything malformed, truncated or out of range.
std::uint32_t ParseCard(std::span<const std::uint8_t> bytes, LoadedCard& out);

// Frames on the clipboard: the areas as a card file keeps them, and the side
// of the card they came from.
std::vector<std::uint8_t> SerializeFrames(std::span<const AreaState> areas, std::int32_t side);
// 0, or kCardFileDamaged (and no areas) for anything malformed.
std::uint32_t ParseFrames(std::span<const std::uint8_t> bytes, std::vector<AreaState>& out, std::int32_t& side);

}  // namespace qn::pcx
