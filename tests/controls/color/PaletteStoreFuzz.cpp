// Any values in the palette and gradation store must read without a crash,
// give a current palette within the limits and gradations within range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/GradationStore.h"
#include "controls/color/core/PaletteStore.h"
#include "misc/core/MemoryKeyStore.h"

// Writes the input bytes as settings in in-memory key stores, then lets the palette and gradation
// loaders read them back and traps when a result breaks its limits. One shared offset runs through
// the input, so what a value gets depends on how much was taken before it. The keys go out of
// scope with the inner block, before the loaders run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::color;
    qn::misc::MemoryKeyStore user, machine;
    qn::misc::SettingsStore settings(user, machine);
    SetColorSettings(&settings);
    std::size_t at = 0;
    // Gives fewer than n bytes near the end of the input and none after it, so at never passes
    // size and size - at can't wrap.
    auto next = [&](std::size_t n) {
        std::vector<std::uint8_t> out(data + at, data + at + std::min(n, size - at));
        at += out.size();
        return out;
    };
    auto number = [&]() {
        std::int32_t v = 0;
        // Big-endian: 00 00 01 02 gives 258, and no bytes left gives 0. The shift is done unsigned
        // because v may already be negative.
        for (std::uint8_t b : next(4))
            v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 8 | b);
        return v;
    };
    {
        ColorStoreKey root("ColorPalette", true);
        // The remainder keeps its sign, so this count runs from -7 to 7.
        root.WriteInt(nullptr, "Count", number() % 8);
        root.WriteInt(nullptr, "Version", number());
        const std::vector<std::uint8_t> name = next(6);
        root.WriteText(nullptr, "Current2", std::string(name.begin(), name.end()));
        for (int k = 1; k <= 3 && at < size; ++k) {
            const std::string sub = "Palette" + std::to_string(k);
            root.WriteText(sub.c_str(), "Name", std::string(name.begin(), name.end()));
            root.WriteInt(sub.c_str(), "Count", number());
            // The length byte is only looked at, not taken, so it is also the first RGB byte. at
            // may equal size here, hence the remainder.
            root.WriteBinary(sub.c_str(), "RGB", next(static_cast<std::size_t>(data[at % size]) * 3));
        }
        ColorStoreKey gradations("Gradation", true);
        gradations.WriteInt(nullptr, "Count", number() % 64);
        gradations.WriteInt(nullptr, "Version", number());
        int k = 0;
        while (at < size) {
            const std::string sub = "Gradation" + std::to_string(++k);
            for (const char* value : {"Type", "PointX", "PointY", "Angle"})
                gradations.WriteInt(sub.c_str(), value, number());
        }
    }
    const CQxColorPalette* palette = nullptr;
    const int colours = LoadCurrentPalette(&palette);
    if (!palette || colours < 0 || colours > kMaxPaletteColors || colours != palette->GetColorCount())
        __builtin_trap();
    CxqnGradationTable table;
    LoadGradationTable(&table);
    for (int i = 0; i < table.GetCount(); ++i) {
        const CxqnGradation& g = *table.GetAt(i);
        if (g.GetType() < 1 || g.GetType() > 5 || g.GetPointX() < 0 || g.GetPointX() > 100 || g.GetAngle() < 0 ||
            g.GetAngle() > 359)
            __builtin_trap();
    }
    ReleaseColorModel();
    SetColorSettings(nullptr);
    return 0;
}
