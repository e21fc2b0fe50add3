#pragma once
// Small fixtures of the text-layout tests: address-side records with the
// program's default layout fields, and readable views of glyph runs.
#include <ostream>
#include <string>

#include "layout/core/PcxRecords.h"
#include "layout/text/AddressLayout.h"
#include "layout/core/DisplayList.h"

namespace texttest {

// A zero record of the type with the default layout fields of new frames,
// vertical, 5 mm characters, at rect.
PcxAreaRecord AddressRecord(int areaType, PcxRect rect);

// The characters of a run ("[12]" for a 縦中横 cell).
std::u16string RunText(const qn::pcx::GlyphRun& run);
// All runs of an element joined.
std::u16string ElementGlyphText(const qn::pcx::DisplayList& list, int kind, int index);
bool Inside(const PcxRect& inner, const PcxRect& outer);
std::string Utf8(const std::u16string& text);

// Every dash a user may type between numbers ("1-10", "1—10" ...).
struct DashCase {
    const char* label;
    char16_t dash;
};
inline void PrintTo(const DashCase& c, std::ostream* os) { *os << c.label; }
inline constexpr DashCase kNumberDashes[] = {
    {"hyphen_minus", u'-'}, {"full_width_hyphen_minus", u'－'}, {"hyphen", u'‐'}, {"non_breaking_hyphen", u'‑'},
    {"en_dash", u'–'},      {"em_dash", u'—'},                  {"horizontal_bar", u'―'}, {"minus", u'−'},
    {"long_vowel", u'ー'},  {"half_width_long_vowel", u'ｰ'}};

// Place names come from the dictionary of the whole data set (the build's,
// named by PC_POSTAL_FULL_DICTIONARY) until the folder is set again.
void UseFullPostalDictionary();

// Frames of a 100 x 148 mm card.
constexpr PcxRect kAddressFrame{6000, 2500, 9300, 11500};
constexpr PcxRect kNameFrame{3000, 2500, 6000, 12500};
constexpr PcxRect kSenderFrame{300, 7000, 3000, 13000};

}  // namespace texttest
