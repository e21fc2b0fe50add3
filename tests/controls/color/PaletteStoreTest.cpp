// The palette and gradation store on a settings store of the test's own:
// a new store, the older layout, the current palette's name rules, deleting,
// and damaged values that must read as the defaults without touching the
// rest of the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/DefaultPalettes.h"
#include "controls/color/core/GradationStore.h"
#include "controls/color/core/PaletteStore.h"
#include "misc/core/MemoryKeyStore.h"
#include "misc/core/SettingsStore.h"

namespace qn::color {
namespace {

// Runs the palette and gradation functions on in-memory settings and checks both what they return
// and what they leave in the store. The fixture installs its own settings object before each test
// and releases the colour model afterwards, so a test starts from empty stores. Tests prepare or
// damage values through ColorStoreKey, call a loader or an editing function, then read the raw
// values back with the fixture's helpers. Palettes lie in subkeys numbered from 1, beside a count,
// a version and two current names.
const std::string kStandard = "ｽﾀﾝﾀﾞｰﾄﾞ";
const std::string kPastel = "ﾊﾟｽﾃﾙ";
const std::string kHighColor = "ﾊｲｶﾗｰ";

class PaletteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SetColorSettings(&settings); }
    // The model is released while the settings are still installed; only then is the pointer to
    // this fixture's member withdrawn, before the member is destroyed.
    void TearDown() override {
        ReleaseColorModel();
        SetColorSettings(nullptr);
    }
    // Reads the stored value, not the loaded model. The marker text keeps a missing name apart
    // from an empty one.
    std::string Name(int k) {
        return ColorStoreKey("ColorPalette", false).ReadText(("Palette" + std::to_string(k)).c_str(), "Name").value_or("<none>");
    }
    std::string Text(const char* name) {
        return ColorStoreKey("ColorPalette", false).ReadText(nullptr, name).value_or("<none>");
    }
    // A result of -999 means that no readable number is stored there; the tests rely on it to show
    // that a subkey is gone.
    int Int(const char* key, const char* sub, const char* name) {
        return ColorStoreKey(key, false).ReadInt(sub, name, -999);
    }
    // Three bytes make a colour, in the order red, green, blue, so six bytes give a count of 2.
    // The root's own palette count is left to the caller.
    void WritePalette(int k, const std::string& name, std::vector<std::uint8_t> rgb) {
        ColorStoreKey root("ColorPalette", true);
        const std::string sub = "Palette" + std::to_string(k);
        root.WriteText(sub.c_str(), "Name", name);
        root.WriteInt(sub.c_str(), "Count", static_cast<int>(rgb.size() / 3));
        root.WriteBinary(sub.c_str(), "RGB", rgb);
    }

    // Declared before settings, which is built from both, so they are constructed first and
    // destroyed last.
    qn::misc::MemoryKeyStore user, machine;
    qn::misc::SettingsStore settings{user, machine};
};

TEST_F(PaletteStoreTest, ANewStoreGetsSevenPalettesAndTheStandardOneIsCurrent) {
    const CQxColorPalette* palette = nullptr;
    // The return value is the number of colours in the current palette, not the number of
    // palettes.
    EXPECT_EQ(LoadCurrentPalette(&palette), 144);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetName(), kStandard);
    EXPECT_EQ(palette->GetColor(0), 0xFFFFFFu);
    EXPECT_EQ(palette->GetColor(2), 0x0000FFu);  // red FF0000 as a COLORREF
    EXPECT_EQ(palette->GetColor(24), 0xCCCCFFu);  // the first ramp starts at FFCCCC
    EXPECT_EQ(GetPaletteCount(), 7);
    EXPECT_EQ(Int("ColorPalette", nullptr, "Version"), 2);
    EXPECT_EQ(Text("Current2"), kStandard);
    // The two names differ in a new store: Current2 decides, and Current is only the fallback.
    EXPECT_EQ(Text("Current"), "ﾃﾞﾌｫﾙﾄﾊﾟﾚｯﾄ");
    EXPECT_EQ(CurrentPaletteKey(), "ColorPalette\\Palette5");
    // Indexed by k - 1. The fifth size, 144, belongs to the standard palette, which is why the
    // current key ends in Palette5.
    const int sizes[7] = {256, 80, 80, 80, 144, 256, 32};
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(Int("ColorPalette", ("Palette" + std::to_string(k)).c_str(), "Count"), sizes[k - 1]) << k;
    EXPECT_EQ(Name(6), kHighColor);
    EXPECT_EQ(Name(7), "ALPS MD-5000");
    // The greyscale palette's computed greys.
    CQxColorPalette grey;
    ASSERT_TRUE(LoadPalette(grey, "ColorPalette\\Palette2"));
    // The three components are equal in a grey, so these values hold in either byte order.
    EXPECT_EQ(grey.GetColor(16), 0x010101u);
    EXPECT_EQ(grey.GetColor(17), 0x040404u);
    EXPECT_EQ(grey.GetColor(79), 0xFEFEFEu);
}

TEST_F(PaletteStoreTest, TheCurrentNameFallsBackToTheOlderNameThenToTheFirstPalette) {
    // Fills the new store first, so that the names in the cases have palettes to match.
    LoadCurrentPalette();
    struct Case {
        const char* current2;  // null: empty
        const char* current;
        std::string expected;
    } cases[] = {
        {"gone", "ﾊﾟｽﾃﾙ", kPastel},
        {nullptr, "ﾊﾟｽﾃﾙ", kPastel},
        {"gone", "also gone", "ﾃﾞﾌｫﾙﾄﾊﾟﾚｯﾄ"},
        {"ｸﾚﾖﾝ", "ﾊﾟｽﾃﾙ", "ｸﾚﾖﾝ"},
    };
    // Both names are written anew in each round, so a name rewritten by the previous load has no
    // influence. In the last case both names exist and Current2 wins.
    for (const Case& c : cases) {
        ColorStoreKey root("ColorPalette", true);
        root.WriteText(nullptr, "Current2", c.current2 ? c.current2 : "");
        root.WriteText(nullptr, "Current", c.current);
        const CQxColorPalette* palette = nullptr;
        LoadCurrentPalette(&palette);
        EXPECT_EQ(palette->GetName(), c.expected);
        // The load also stores the name it settled on, so a name that leads nowhere does not stay
        // in Current2.
        EXPECT_EQ(Text("Current2"), c.expected);
        // Only the fall to the first palette is checked for rewriting the older name as well.
        if (c.expected == "ﾃﾞﾌｫﾙﾄﾊﾟﾚｯﾄ") {
            EXPECT_EQ(Text("Current"), c.expected);
        }
    }
}

TEST_F(PaletteStoreTest, DeletingMovesTheFollowingPalettesUp) {
    LoadCurrentPalette();
    // Palettes 4 to 7 become 3 to 6 and Palette7 disappears. The palette that moves into the freed
    // place 3 becomes current, and its name is stored.
    DeletePalette(kPastel);  // palette 3 of 7
    EXPECT_EQ(GetPaletteCount(), 6);
    EXPECT_EQ(CurrentPalette()->GetName(), "ｸﾚﾖﾝ");
    EXPECT_EQ(CurrentPaletteKey(), "ColorPalette\\Palette3");
    EXPECT_EQ(Name(3), "ｸﾚﾖﾝ");
    EXPECT_EQ(Name(6), "ALPS MD-5000");
    EXPECT_EQ(Name(7), "<none>");
    EXPECT_EQ(Text("Current2"), "ｸﾚﾖﾝ");
    DeletePalette("ALPS MD-5000");  // the last: the one before becomes current
    EXPECT_EQ(GetPaletteCount(), 5);
    EXPECT_EQ(CurrentPalette()->GetName(), kHighColor);
    EXPECT_EQ(CurrentPaletteKey(), "ColorPalette\\Palette5");
    // An unknown name deletes nothing.
    DeletePalette("no such palette");
    EXPECT_EQ(GetPaletteCount(), 5);
}

TEST_F(PaletteStoreTest, AnOlderStoreGainsOnlyTheMissingPalettes) {
    // This store already has one palette that a new store would get, under another number. The
    // match goes by name, so only the missing one is added, as Palette3.
    WritePalette(1, kHighColor, {1, 2, 3});
    WritePalette(2, "mine", {4, 5, 6, 7, 8, 9});
    ColorStoreKey root("ColorPalette", true);
    root.WriteInt(nullptr, "Count", 2);
    root.WriteInt(nullptr, "Version", 1);
    root.WriteText(nullptr, "Current2", "mine");
    const CQxColorPalette* palette = nullptr;
    // Two is the number of colours in "mine"; the user's choice of palette survives the upgrade.
    EXPECT_EQ(LoadCurrentPalette(&palette), 2);
    // The second colour's bytes 7, 8, 9 become 0x090807, because red is the low byte of a
    // COLORREF.
    EXPECT_EQ(palette->GetColor(1), 0x090807u);
    EXPECT_EQ(GetPaletteCount(), 3);
    EXPECT_EQ(Name(3), "ALPS MD-5000");
    // Once at version 2 the store is not refilled, even when emptied.
    SetPaletteCount(0);
    root.DeleteSubKey("Palette1");
    EXPECT_EQ(LoadCurrentPalette(), 144);  // the stand-in, not written
    EXPECT_EQ(GetPaletteCount(), 0);
}

TEST_F(PaletteStoreTest, DamagedPalettesReadAsTheStandardOneAndNothingElseIsLost) {
    LoadCurrentPalette();
    // A key beside the palettes, checked after every round to show that repairing a palette leaves
    // its neighbours alone.
    ColorStoreKey("Other", true).WriteInt(nullptr, "Keep", 42);
    // Each function gets the key already opened on Palette5, so a null subkey addresses the
    // palette's own values. The lambdas capture nothing and therefore convert to plain function
    // pointers.
    struct Case {
        const char* what;
        void (*damage)(ColorStoreKey& palette);
        int colours;  // expected colour count of the current palette
        const char* name;
    } cases[] = {
        {"RGB missing", [](ColorStoreKey& p) { p.WriteInt(nullptr, "RGB", 0); }, 144, "ｽﾀﾝﾀﾞｰﾄﾞ"},
        {"RGB a text", [](ColorStoreKey& p) { p.WriteText(nullptr, "RGB", "abc"); }, 144, "ｽﾀﾝﾀﾞｰﾄﾞ"},
        {"count negative", [](ColorStoreKey& p) { p.WriteInt(nullptr, "Count", -5); }, 144, "ｽﾀﾝﾀﾞｰﾄﾞ"},
        {"count huge", [](ColorStoreKey& p) { p.WriteInt(nullptr, "Count", 0x7FFFFFFF); }, 144, "ｽﾀﾝﾀﾞｰﾄﾞ"},
        // Not found by its name: the older current name's palette.
        {"name missing", [](ColorStoreKey& p) { p.WriteInt(nullptr, "Name", 3); }, 256, "ﾃﾞﾌｫﾙﾄﾊﾟﾚｯﾄ"},
        {"RGB short", [](ColorStoreKey& p) { p.WriteBinary(nullptr, "RGB", {255, 0, 0, 9}); p.WriteInt(nullptr, "Count", 3); }, 3, "ｽﾀﾝﾀﾞｰﾄﾞ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous round's damage; without it the cases would add up.
        WriteDefaultPalettes();
        {
            // The inner block ends the writing key's life before the palette is loaded.
            ColorStoreKey palette("ColorPalette\\Palette5", true);
            c.damage(palette);
        }
        const CQxColorPalette* palette = nullptr;
        EXPECT_EQ(LoadCurrentPalette(&palette), c.colours);
        EXPECT_EQ(palette->GetName(), c.name);
        // Four bytes stand against a count of 3. 255, 0, 0 makes the first colour, 0x0000FF; the
        // lone 9 is no full triple and is not used, so the second colour is 0.
        if (c.colours == 3) {
            EXPECT_EQ(palette->GetColor(0), 0x0000FFu);
            EXPECT_EQ(palette->GetColor(1), 0u);  // past the data: black
        }
        // Five and not the seven of a new store: the load inside this loop adds no palettes.
        EXPECT_EQ(GetPaletteCount(), 5);
        EXPECT_EQ(Name(4), "ｸﾚﾖﾝ");
        EXPECT_EQ(Int("Other", nullptr, "Keep"), 42);
    }
    // A damaged palette count reads as none; the first palette's key stands.
    ColorStoreKey("ColorPalette", true).WriteInt(nullptr, "Count", -1);
    EXPECT_EQ(LoadCurrentPalette(), 256);
}

TEST_F(PaletteStoreTest, ColourEditsAreSavedUnderTheCurrentKey) {
    LoadCurrentPalette();
    // The editing functions count colours from 1, GetColor from 0. Adding makes 145 colours and
    // removing the second makes 144 again, so the added one ends at index 143.
    SetPaletteColor(1, 0x123456);
    AddPaletteColor(0x654321);
    RemovePaletteColor(2);
    SetPaletteColor(0, 1);     // outside: nothing
    SetPaletteColor(500, 1);
    RemovePaletteColor(0);
    CQxColorPalette stored;
    // Read into a separate object by key, so the checks see what was stored rather than the
    // palette in memory.
    ASSERT_TRUE(LoadPalette(stored, "ColorPalette\\Palette5"));
    EXPECT_EQ(stored.GetColorCount(), 144);
    EXPECT_EQ(stored.GetColor(0), 0x123456u);
    EXPECT_EQ(stored.GetColor(143), 0x654321u);
    ReleaseCurrentPalette();
    // The setter does not load a palette by itself, so the current one is still null afterwards.
    SetPaletteColor(1, 0);  // no current palette: nothing
    EXPECT_EQ(CurrentPalette(), nullptr);
}

TEST_F(PaletteStoreTest, RegisteringAddsThePaletteUnderItsNameAndMakesItCurrent) {
    LoadCurrentPalette();
    // The current palette is stored as a further one, number 8, with its 144 colours; Palette5
    // keeps its own name.
    RegisterPalette("年賀状の色");
    EXPECT_EQ(GetPaletteCount(), 8);
    EXPECT_EQ(Name(8), "年賀状の色");
    EXPECT_EQ(Text("Current2"), "年賀状の色");
    EXPECT_EQ(Name(5), kStandard);
    const CQxColorPalette* palette = nullptr;
    EXPECT_EQ(LoadCurrentPalette(&palette), 144);
    EXPECT_EQ(palette->GetName(), "年賀状の色");
}

TEST_F(PaletteStoreTest, ANewGradationStoreHasTwentyFourShapes) {
    CxqnGradationTable table;
    LoadGradationTable(&table);
    ASSERT_EQ(table.GetCount(), 24);
    EXPECT_EQ(table.GetAt(6)->GetType(), 2);
    EXPECT_EQ(table.GetAt(6)->GetAngle(), 90);
    EXPECT_EQ(table.GetAt(12)->GetPointX(), 100);
    EXPECT_EQ(Int("Gradation", nullptr, "Version"), 2);
    // The stored type is one less than GetType(): 0 here is type 1 in the table, and a stored 4
    // reads as 5.
    EXPECT_EQ(Int("Gradation", "Gradation1", "Type"), 0);
    CxqnGradationTable again;
    // The version is now 2, so a second load adds no further shapes.
    LoadGradationTable(&again);
    EXPECT_EQ(again.GetCount(), 24);
    // A null table is accepted.
    LoadGradationTable(nullptr);
}

TEST_F(PaletteStoreTest, GradationValuesOutOfRangeOrMissingReadAsDefaults) {
    // Version 2 is set by hand, so the load adds no shapes and the count stays at the four given
    // here.
    ColorStoreKey store("Gradation", true);
    store.WriteInt(nullptr, "Version", 2);
    store.WriteInt(nullptr, "Count", 4);
    store.WriteInt("Gradation1", "PointX", 30);  // no type: radial
    store.WriteInt("Gradation2", "Type", 9);     // out of range: linear
    store.WriteInt("Gradation2", "Angle", 360);
    store.WriteInt("Gradation2", "PointY", -4);
    store.WriteInt("Gradation3", "Type", 4);
    store.WriteInt("Gradation3", "PointX", 100);
    store.WriteText("Gradation3", "Angle", "45");  // a text: the default
    CxqnGradationTable table;
    LoadGradationTable(&table);
    ASSERT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetAt(0)->GetType(), 2);
    // Values are judged one by one: the readable point is kept although the type beside it is
    // missing.
    EXPECT_EQ(table.GetAt(0)->GetPointX(), 30);
    EXPECT_EQ(table.GetAt(0)->GetPointY(), 0);
    EXPECT_EQ(table.GetAt(1)->GetType(), 1);
    EXPECT_EQ(table.GetAt(1)->GetAngle(), 0);
    // The default depends on the type: a linear shape gets 50 for PointY, while the radial one
    // above gets 0.
    EXPECT_EQ(table.GetAt(1)->GetPointY(), 50);  // the shape's own default
    EXPECT_EQ(table.GetAt(2)->GetType(), 5);
    EXPECT_EQ(table.GetAt(2)->GetAngle(), 0);
    EXPECT_EQ(table.GetAt(3)->GetType(), 2);  // a missing subkey

    store.WriteInt(nullptr, "Count", -7);
    LoadGradationTable(&table);
    // Twelve and not 24, because the version is already 2 and the later shapes are not added.
    EXPECT_EQ(table.GetCount(), 12);  // none readable: the first-use shapes
}

TEST_F(PaletteStoreTest, AnOlderGradationStoreGainsTheMissingVersion2Shapes) {
    ColorStoreKey store("Gradation", true);
    store.WriteInt(nullptr, "Count", 2);
    // No version is written, so the store counts as older. Of the twelve later shapes one matches
    // Gradation1, whose angle of 5 is ignored for a radial type; the other eleven are added.
    store.WriteInt("Gradation1", "Type", 1);  // radial 70/30 at any angle equals a version-2 shape
    store.WriteInt("Gradation1", "PointX", 70);
    store.WriteInt("Gradation1", "PointY", 30);
    store.WriteInt("Gradation1", "Angle", 5);
    store.WriteInt("Gradation2", "Type", 0);
    CxqnGradationTable table;
    LoadGradationTable(&table);
    EXPECT_EQ(table.GetCount(), 2 + 11);
    EXPECT_EQ(Int("Gradation", nullptr, "Version"), 2);
}

TEST_F(PaletteStoreTest, SavingFewerShapesRemovesTheOldSubkeys) {
    CxqnGradationTable table;
    LoadGradationTable(&table);
    // Removing index 5 moves the rest down, so repeating it leaves the first five shapes, indexes
    // 0 to 4.
    while (table.GetCount() > 5)
        table.RemoveAt(5);
    SaveGradationTable(&table);
    EXPECT_EQ(Int("Gradation", nullptr, "Count"), 5);
    EXPECT_EQ(Int("Gradation", "Gradation5", "Type"), 4);
    // Saving must also delete the subkeys past the new count, from Gradation6 up to the former
    // last one.
    EXPECT_EQ(Int("Gradation", "Gradation6", "Type"), -999);
    EXPECT_EQ(Int("Gradation", "Gradation24", "Type"), -999);
}

TEST_F(PaletteStoreTest, WithoutASettingsStoreNothingIsReadOrWritten) {
    // Withdraws what SetUp installed. The loaders then give their built-in defaults, and the
    // palette count reads as 0.
    SetColorSettings(nullptr);
    EXPECT_EQ(LoadCurrentPalette(), 144);
    CxqnGradationTable table;
    LoadGradationTable(&table);
    EXPECT_EQ(table.GetCount(), 24);
    EXPECT_EQ(GetPaletteCount(), 0);
}

}  // namespace
}  // namespace qn::color
