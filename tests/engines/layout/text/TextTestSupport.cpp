/*
 * Builds address records with fixed layout fields and turns glyph runs into strings that tests can
 * compare. AddressRecord starts from zeroed memory and picks some values by area type, while
 * ElementGlyphText collects the runs of one element and joins what RunText makes of them. The
 * functions keep no state between calls.
 */
#include "TextTestSupport.h"

#include <cstring>

#include "misc/core/Cp932.h"

namespace texttest {

PcxAreaRecord AddressRecord(int areaType, PcxRect rect)
{
    PcxAreaRecord r;
    // Fields not assigned below stay zero, so two records built from equal arguments hold equal
    // values.
    std::memset(&r, 0, sizeof r);
    r.areaType = areaType;
    r.frameId = -1;
    r.rect = rect;
    r.writingDirection = 1;
    r.charSize = 500;
    r.fitRatio = 100;
    r.boundItem = -1;
    r.wrapChar = 0;
    r.titleThreshold = 6;
    r.titlePosition = 3;
    r.expandCorporate = 1;
    r.autoWrapAddress = 1;
    r.wrapAddress1 = 1;
    r.wrapDepartment = 1;
    r.departmentIndent = 1;
    r.nameGap = 16384;
    // Area type 3 gets the sender's gaps, indent and item layout; any other type gets the
    // addressee's.
    const bool sender = areaType == 3;
    r.suffixGap = sender ? 4096 : 5461;
    r.longHonorific = 2;
    r.address2Indent = sender ? 0 : 1;
    static const std::int32_t addressee[4][5] = {{0, 1638, 32767, 13106, 32767},
                                                 {983, 1638, 29000, 6553, 23592},
                                                 {983, 1638, 30800, 6553, 39320},
                                                 {9830, 1638, 22936, 6553, 29490}};
    static const std::int32_t senderLayout[4][5] = {{0, 1638, 32767, 13106, 32767},
                                                    {8192, 1638, 24576, 6553, 23592},
                                                    {8192, 1638, 24576, 6553, 39320},
                                                    {8192, 1638, 24576, 6553, 23592}};
    // The size comes from the record, so both tables must keep the shape of itemLayout or the copy
    // would read past them.
    std::memcpy(r.itemLayout, sender ? senderLayout : addressee, sizeof r.itemLayout);
    for (int i = 0; i < 4; ++i)
        r.itemOrder[i] = i;
    r.postalPosition = 2;
    r.remarkPosition = 3;
    r.contactHeading = 1;
    return r;
}

std::u16string RunText(const qn::pcx::GlyphRun& run)
{
    std::u16string out;
    for (const auto& g : run.glyphs) {
        // A second character marks a combined cell. Unused places are zero and skipped, so three
        // characters give three between the brackets.
        if (g.ch2) {
            out += u'[';
            for (char16_t ch : {g.ch, g.ch2, g.ch3, g.ch4})
                if (ch)
                    out += ch;
            out += u']';
        } else {
            out += g.ch;
            out += g.tail;
        }
    }
    return out;
}

std::u16string ElementGlyphText(const qn::pcx::DisplayList& list, int kind, int index)
{
    std::u16string out;
    for (const auto* run : list.RunsOf(kind, index))
        out += RunText(*run);
    return out;
}

bool Inside(const PcxRect& inner, const PcxRect& outer)
{
    // Edges may touch: a glyph ending exactly on the frame's border counts as inside.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Characters beyond the BMP (𠮷) come as surrogate pairs.
std::string Utf8(const std::u16string& text) { return qn::misc::Utf16ToUtf8(text); }

}  // namespace texttest
