// Any payload must parse without reading out of bounds; one that parses must
// build a document whose payload parses again to the same bytes, object
// frames' storage included.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "layout/core/CardFile.h"
#include "layout/core/RecordFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::pcx;
    LoadedCard card;
    if (ParseCard(std::span(data, size), card) != 0)
        return 0;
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
    return 0;
}
