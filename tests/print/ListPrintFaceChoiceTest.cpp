// The face a list-print font field falls back to when the stored one is
// not offered by the printer.
#include "print/core/ListPrintFaceChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The flags say whether a face writes Japanese and whether it is fixed-pitch. The vertical face
// and the nameless one have both set, so nothing but the leading @ or the empty name can rule them
// out.
const ListPrintFace kC059{u"C059", false, false}, kDejaVu{u"DejaVu Sans", false, false},
    kDejaVuMono{u"DejaVu Sans Mono", false, true}, kIpaGothic{u"IPAGothic", true, true},
    kIpaMincho{u"IPAMincho", true, true}, kIpaPGothic{u"IPAPGothic", true, false}, kDroid{u"Droid Sans Fallback", true, false},
    kVerticalIpa{u"@IPAGothic", true, true}, kMsGothic{u"ＭＳ ゴシック", true, true}, kMsMincho{u"ＭＳ 明朝", true, true},
    kEmpty{u"", true, true};

struct FaceCase {
    const char* what;
    // The order matters: where several faces qualify equally, the first one offered is taken.
    std::vector<ListPrintFace> offered;
    std::u16string wanted;
    std::u16string chosen;
};

// The choice goes down a ladder: the stored face, then ＭＳ ゴシック, then the first fixed-pitch
// Japanese face, then the first Japanese one, then the first face at all, and an empty name if
// nothing is offered. With C059, Droid Sans Fallback, IPAPGothic and IPAMincho, the last is taken
// because it alone is both Japanese and fixed-pitch.
TEST(ListPrintFaceChoice, TakesTheStoredFaceElseAFaceThatWritesJapanese)
{
    const FaceCase cases[] = {
        {"the stored face when offered", {kC059, kMsGothic, kMsMincho}, u"ＭＳ 明朝", u"ＭＳ 明朝"},
        {"a stored Latin face is kept: the user chose it", {kC059, kDejaVu, kMsGothic}, u"DejaVu Sans", u"DejaVu Sans"},
        {"the standard face for a face no longer offered", {kC059, kIpaGothic, kMsGothic}, u"HG正楷書体-PRO", u"ＭＳ ゴシック"},
        {"the standard face for a new user", {kC059, kMsMincho, kMsGothic}, u"", u"ＭＳ ゴシック"},
        {"without the standard face the first Japanese one, not the first face", {kC059, kDejaVu, kIpaGothic, kIpaMincho},
         u"ＭＳ ゴシック", u"IPAGothic"},
        {"a fixed-pitch Japanese face before a proportional one", {kC059, kDroid, kIpaPGothic, kIpaMincho}, u"",
         u"IPAMincho"},
        {"a fixed-pitch Latin face is no fallback", {kC059, kDejaVuMono, kIpaPGothic}, u"", u"IPAPGothic"},
        {"only proportional Japanese faces: the first of them", {kC059, kDroid, kIpaPGothic}, u"", u"Droid Sans Fallback"},
        {"a vertical face is never the fallback", {kC059, kVerticalIpa, kIpaMincho}, u"", u"IPAMincho"},
        {"a nameless entry is never the fallback", {kC059, kEmpty, kIpaMincho}, u"", u"IPAMincho"},
        {"without any Japanese face the first face", {kC059, kDejaVu}, u"ＭＳ ゴシック", u"C059"},
        {"face names match whatever the case of their letters", {kC059, kMsGothic, kIpaGothic}, u"ipagothic", u"IPAGothic"},
        {"nothing offered", {}, u"ＭＳ ゴシック", u""},
    };
    // The result is compared exactly, so a stored ipagothic must come back in the printer's
    // spelling, IPAGothic.
    for (const FaceCase& c : cases)
        EXPECT_EQ(ChooseListPrintFace(c.offered, c.wanted), c.chosen) << c.what;
}

}  // namespace
