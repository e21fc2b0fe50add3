/*
 * Picks a font face in one pass over the offered ones: the wanted face ends the search at once,
 * while the fallbacks met on the way are remembered and ranked only after the loop.
 */
#include "print/core/ListPrintFaceChoice.h"

#include <algorithm>

namespace {

// Face names are matched as the font mapper does, without regard to case.
bool SameFace(const std::u16string& a, const std::u16string& b)
{
    // Only ASCII letters are folded; full-width letters, as in the standard face's name, have to
    // match exactly.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

}  // namespace

std::u16string ChooseListPrintFace(const std::vector<ListPrintFace>& offered, const std::u16string& wanted)
{
    const ListPrintFace* standard = nullptr;
    const ListPrintFace* japanese = nullptr;
    const ListPrintFace* fixedJapanese = nullptr;
    for (const ListPrintFace& face : offered) {
        // The offered spelling is returned, not the wanted one, and an empty wanted name goes
        // straight to the fallbacks.
        if (!wanted.empty() && SameFace(face.name, wanted))
            return face.name;
        if (!standard && face.name == kStandardListPrintFace)
            standard = &face;
        // Vertical faces draw every line turned; never a fallback.
        if (face.japanese && !face.name.empty() && face.name[0] != u'@') {
            if (!japanese)
                japanese = &face;
            if (!fixedJapanese && face.fixedPitch)
                fixedJapanese = &face;
        }
    }
    if (standard)
        return standard->name;
    if (fixedJapanese)
        return fixedJapanese->name;
    if (japanese)
        return japanese->name;
    return offered.empty() ? std::u16string() : offered.front().name;
}
