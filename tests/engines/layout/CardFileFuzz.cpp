// Any payload must parse without reading out of bounds; one that parses must
// build a document whose payload parses again to the same bytes, object
// frames' storage included. Each input
// is tried as it is and with its closing checksum made again, so that
// mutations reach the frames' readers (decoration sections among them)
// instead of stopping at the checksum.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "layout/core/CardFile.h"
#include "layout/core/RecordFields.h"
#include "misc/core/ByteStream.h"

namespace {

void Check(std::span<const std::uint8_t> bytes)
{
    using namespace qn::pcx;
    LoadedCard card;
    if (ParseCard(bytes, card) != 0)
        return;
    Document document;
    CopyFields(DocumentFields(), &document.Record(), &card.record);
    for (const AreaState& state : card.areas) {
        auto area = std::make_unique<Area>(state.record.areaType, state.record.areaNumber, document.NewUid());
        area->Restore(state);
        document.AppendArea(std::move(area));
    }
    document.Pictures() = card.pictures;
    const auto once = SerializeCard(document, card.originalPath);
    LoadedCard again;
    if (ParseCard(once, again) != 0)
        __builtin_trap();
    if (again.areas.size() != card.areas.size())
        __builtin_trap();
    // An object frame's storage comes back byte for byte.
    for (std::size_t i = 0; i < card.areas.size(); ++i) {
        const auto& before = card.areas[i].objectStorage;
        const auto& after = again.areas[i].objectStorage;
        if (bool(before) != bool(after) || (before && *before != *after))
            __builtin_trap();
    }
    // What was left undecorated is written sound.
    if (again.undecoratedFrames != 0)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Check(std::span(data, size));
    // The closing chunk is its tag, its size and the checksum of all before it.
    constexpr std::size_t kEndChunkBytes = 12;
    if (size < kEndChunkBytes)
        return 0;
    std::vector<std::uint8_t> resealed(data, data + size);
    const std::uint32_t crc = qn::misc::Crc32(std::span(resealed.data(), size - kEndChunkBytes));
    for (std::size_t i = 0; i < 4; ++i)
        resealed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    Check(resealed);
    return 0;
}
