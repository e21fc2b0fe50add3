/*
 * Keeps a numbered list of palettes in the store, as subkeys under one root, and one loaded
 * palette in memory that colour edits write through to its subkey. LoadCurrentPalette fills that
 * shared state: it upgrades the store, finds the palette by its stored name and loads it; before
 * that, colour edits do nothing. Names select a palette and numbers locate it, and DeletePalette
 * renumbers, so do not hold a number or key across a delete. The state is a single static object
 * without a lock, so calls must not overlap between threads.
 */
#include "controls/color/core/PaletteStore.h"

#include <memory>
#include <vector>

#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/DefaultPalettes.h"

namespace qn::color {
namespace {

constexpr const char* kRoot = "ColorPalette";

// The name mirrors "Current2", the key is the subkey that edits are saved to, and the palette is
// owned here. A null palette means nothing is loaded, even if the key is still filled.
struct CurrentState {
    std::string name;
    std::string key;
    std::unique_ptr<CQxColorPalette> palette;
};

CurrentState& Current()
{
    static CurrentState state;
    return state;
}

std::string PaletteSub(int k) { return "Palette" + std::to_string(k); }
std::string PaletteKey(int k) { return std::string(kRoot) + "\\" + PaletteSub(k); }

// A stored count; damage (negative, past the limit) reads as 0.
int ReadCount(const ColorStoreKey& key, const char* sub, int limit)
{
    const int count = key.ReadInt(sub, "Count", 0);
    return count < 0 || count > limit ? 0 : count;
}

// Three bytes per colour in the order red, green, blue, lowest byte of the ColorRef first:
// 0x00332211 becomes 11 22 33. LoadPalette reads the same order back.
std::vector<std::uint8_t> ToBytes(const std::vector<ColorRef>& colors)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(colors.size() * 3);
    for (ColorRef c : colors) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    }
    return bytes;
}

void WritePalette(ColorStoreKey& root, int k, const BuiltInPalette& palette)
{
    const std::string sub = PaletteSub(k);
    root.WriteText(sub.c_str(), "Name", palette.name);
    root.WriteInt(sub.c_str(), "Count", static_cast<int>(palette.colors.size()));
    root.WriteBinary(sub.c_str(), "RGB", ToBytes(palette.colors));
}

// The 1-based number of the palette named name, 0 when none.
int FindPalette(const ColorStoreKey& root, int count, const std::string& name)
{
    for (int k = 1; k <= count; ++k)
        if (root.ReadText(PaletteSub(k).c_str(), "Name").value_or("") == name)
            return k;
    return 0;
}

// Does nothing without a loaded palette and a key, and drops the result of the save, so the edit
// stays in memory even if writing fails.
void SaveCurrent()
{
    CurrentState& state = Current();
    if (state.palette && !state.key.empty())
        SavePalette(*state.palette, state.key);
}

}  // namespace

// The target is changed only after the checks have passed, so a false return leaves it as it was.
// A missing name, a count out of range or a missing "RGB" for a nonzero count fails the load; a
// count of 0 loads an empty palette.
bool LoadPalette(CQxColorPalette& palette, const std::string& key)
{
    const ColorStoreKey store(key.c_str(), false);
    if (!store.IsOpen())
        return false;
    const int count = store.ReadInt(nullptr, "Count", 0);
    const std::optional<std::string> name = store.ReadText(nullptr, "Name");
    if (!name || count < 0 || count > kMaxPaletteColors)
        return false;
    std::vector<ColorRef> colors;
    if (count > 0) {
        const std::optional<std::vector<std::uint8_t>> rgb = store.ReadBinary(nullptr, "RGB");
        if (!rgb)
            return false;
        // Colours past a short value read as black.
        colors.assign(static_cast<std::size_t>(count), 0);
        // Limited by both sizes: a count of 4 with 7 bytes fills two colours and leaves two black,
        // and surplus bytes are ignored.
        const std::size_t triples = std::min(colors.size(), rgb->size() / 3);
        for (std::size_t i = 0; i < triples; ++i)
            colors[i] = (*rgb)[3 * i] | ((*rgb)[3 * i + 1] << 8) | ((*rgb)[3 * i + 2] << 16);
    }
    palette.SetColors(std::move(colors));
    palette.SetName(*name);
    return true;
}

bool SavePalette(const CQxColorPalette& palette, const std::string& key)
{
    ColorStoreKey store(key.c_str(), true);
    // The first failed write stops the rest, so a false return can leave the subkey partly
    // updated.
    return store.WriteText(nullptr, "Name", palette.GetName()) &&
           store.WriteInt(nullptr, "Count", palette.GetColorCount()) &&
           store.WriteBinary(nullptr, "RGB", ToBytes(palette.Colors()));
}

void WriteDefaultPalettes()
{
    ColorStoreKey root(kRoot, true);
    const auto& palettes = FirstUsePalettes();
    // Overwrites the root values and the subkeys from 1 up without removing others, which suits
    // the empty store it is called for.
    root.WriteInt(nullptr, "Count", static_cast<int>(palettes.size()));
    root.WriteText(nullptr, "Current", palettes[0].name);
    root.WriteText(nullptr, "Current2", StandardPalette().name);
    for (std::size_t i = 0; i < palettes.size(); ++i)
        WritePalette(root, static_cast<int>(i) + 1, palettes[i]);
}

void UpgradePaletteStore()
{
    {
        const ColorStoreKey root(kRoot, true);
        // A store without "Version" counts as 1. Once it says 2 this returns early, so a list
        // emptied later is not refilled with the defaults.
        if (!root.IsOpen() || root.ReadInt(nullptr, "Version", 1) >= 2)
            return;
        if (root.ReadInt(nullptr, "Count", 0) == 0)
            WriteDefaultPalettes();
    }
    ColorStoreKey root(kRoot, true);
    for (const BuiltInPalette* palette : {&HighColorPalette(), &PrinterPalette()}) {
        // Read again on each pass, because the pass before may have added a palette and raised it.
        const int count = ReadCount(root, nullptr, kMaxPalettes);
        // Adding by missing name makes the upgrade repeatable: a second run finds the palettes and
        // adds no duplicates.
        if (FindPalette(root, count, palette->name) == 0) {
            WritePalette(root, count + 1, *palette);
            root.WriteInt(nullptr, "Count", count + 1);
        }
    }
    // Written last, so an upgrade broken off earlier runs again at the next load.
    root.WriteInt(nullptr, "Version", 2);
}

// Returns the number of colours. The pointer given through out belongs to the shared state and
// ends with the next load, release or successful delete, so callers must not free or keep it.
int LoadCurrentPalette(const CQxColorPalette** out)
{
    ReleaseCurrentPalette();
    // Has to come before the lookup, since on first use it creates the palettes and names searched
    // for below.
    UpgradePaletteStore();
    CurrentState& state = Current();
    int k = 0;
    {
        const ColorStoreKey root(kRoot, true);
        const int count = ReadCount(root, nullptr, kMaxPalettes);
        state.name = root.ReadText(nullptr, "Current2").value_or("");
        k = FindPalette(root, count, state.name);
        if (k == 0) {
            // "Current" is tried when "Current2" names no palette; a match is copied into
            // "Current2", so the next load finds it directly.
            const std::string older = root.ReadText(nullptr, "Current").value_or("");
            k = FindPalette(root, count, older);
            if (k != 0)
                SetCurrentPaletteName(older);
        }
        if (k == 0) {
            // Neither name matched, so the first palette is taken and both values are set to its
            // name. With an empty list this still picks number 1, and the load below then falls
            // back to the standard colours.
            k = 1;
            const std::string first = root.ReadText(PaletteSub(1).c_str(), "Name").value_or("");
            SetCurrentPaletteName(first);
            ColorStoreKey(kRoot, true).WriteText(nullptr, "Current", first);
        }
    }
    // The key stays set when the load fails, so a later colour edit writes the standard colours
    // and that edit into this subkey.
    state.key = PaletteKey(k);
    state.palette = std::make_unique<CQxColorPalette>();
    if (!LoadPalette(*state.palette, state.key)) {
        // Damaged: the standard colours stand in; the store keeps what it has.
        const BuiltInPalette& standard = StandardPalette();
        state.palette->SetName(standard.name);
        state.palette->SetColors(standard.colors);
    }
    if (out)
        *out = state.palette.get();
    return state.palette->GetColorCount();
}

const CQxColorPalette* CurrentPalette() { return Current().palette.get(); }
const std::string& CurrentPaletteKey() { return Current().key; }

std::string ReadCurrentPaletteName()
{
    return ColorStoreKey(kRoot, false).ReadText(nullptr, "Current2").value_or("");
}

// Changes the name in the store and in memory but not the loaded palette or its key; it takes
// LoadCurrentPalette to switch to the named one.
void SetCurrentPaletteName(const std::string& name)
{
    ColorStoreKey(kRoot, true).WriteText(nullptr, "Current2", name);
    Current().name = name;
}

int GetPaletteCount() { return ReadCount(ColorStoreKey(kRoot, false), nullptr, kMaxPalettes); }

void SetPaletteCount(int count) { ColorStoreKey(kRoot, true).WriteInt(nullptr, "Count", count); }

// Saves the loaded palette under a new name as the last of the list and makes that copy current.
// The subkey it came from stays, and later edits go to the new one. With 3 palettes, the copy
// becomes Palette4 and the count 4.
void RegisterPalette(const std::string& name)
{
    CurrentState& state = Current();
    if (!state.palette)
        return;
    const int n = GetPaletteCount();
    state.palette->SetName(name);
    state.key = PaletteKey(n + 1);
    SavePalette(*state.palette, state.key);
    // Raised after the palette is saved, so the count does not cover a subkey still to be written.
    SetPaletteCount(n + 1);
    SetCurrentPaletteName(name);
}

// Closes the gap by moving the later palettes down one number. Deleting number 2 of 4 copies 3 to
// 2 and 4 to 3, removes Palette4 and leaves a count of 3. The palette that takes the freed place
// becomes current, whether or not the deleted one was. An unknown name changes nothing.
void DeletePalette(const std::string& name)
{
    CurrentState& state = Current();
    ColorStoreKey root(kRoot, true);
    int n = ReadCount(root, nullptr, kMaxPalettes);
    const int k = FindPalette(root, n, name);
    if (k == 0)
        return;
    bool moved = false;
    // Must run upwards: each palette is read from j + 1 before the next step overwrites that
    // subkey.
    for (int j = k; j < n; ++j) {
        CQxColorPalette next;
        if (!LoadPalette(next, PaletteKey(j + 1)))
            continue;
        SavePalette(next, PaletteKey(j));
        if (!moved) {
            moved = true;
            state.key = PaletteKey(k);
            state.name = next.GetName();
            state.palette = std::make_unique<CQxColorPalette>(next);
        }
    }
    // The last subkey is now a duplicate; it goes from the same store.
    root.DeleteSubKey(PaletteSub(n).c_str());
    --n;
    // Nothing moved, as when the last palette is deleted, so the new last one becomes current;
    // with none left, the state holds an empty palette.
    if (!moved) {
        state.key = PaletteKey(n);
        state.palette = std::make_unique<CQxColorPalette>();
        if (n < 1 || !LoadPalette(*state.palette, state.key))
            state.palette->SetColors({});
        state.name = state.palette->GetName();
    }
    root.WriteInt(nullptr, "Count", n);
    root.WriteText(nullptr, "Current2", state.name);
    // The older value is changed only if it named the deleted palette, while "Current2" is
    // rewritten above in either case.
    if (root.ReadText(nullptr, "Current").value_or("") == name)
        root.WriteText(nullptr, "Current", state.name);
}

void SetPaletteColor(int index, ColorRef color)
{
    CQxColorPalette* palette = Current().palette.get();
    // Callers count colours from 1 and the palette from 0, hence the index - 1 below. An index
    // outside the list is ignored and nothing is saved.
    if (!palette || index < 1 || index > palette->GetColorCount())
        return;
    palette->SetColor(index - 1, color);
    SaveCurrent();
}

void AddPaletteColor(ColorRef color)
{
    CQxColorPalette* palette = Current().palette.get();
    if (!palette)
        return;
    palette->AddColor(color);
    SaveCurrent();
}

void RemovePaletteColor(int index)
{
    CQxColorPalette* palette = Current().palette.get();
    if (!palette || index < 1 || index > palette->GetColorCount())
        return;
    // Later colours move down one place, so indexes held by a caller past this one no longer
    // match.
    palette->RemoveColors(index - 1, 1);
    SaveCurrent();
}

// Frees the palette, which invalidates pointers from CurrentPalette and LoadCurrentPalette. The
// key is left, but without a palette SaveCurrent writes nothing.
void ReleaseCurrentPalette()
{
    Current().name.clear();
    Current().palette.reset();
}

void ReleaseColorModel() { ReleaseCurrentPalette(); }

}  // namespace qn::color
