/*
 * Turns the folder's file names into the list of masks to offer. The table of known shapes sets
 * the order and the shown names; each match moves from a working copy of the names to the result,
 * and what remains follows under its own file name.
 */
#include "card/decoration/core/CutoutMasks.h"

#include <algorithm>
#include <cwctype>

namespace decoration {
namespace {

struct KnownMask {
    const wchar_t* name;
    const wchar_t* file;
};

constexpr KnownMask kKnownMasks[] = {
    {L"破れた紙", L"yabure.wmf"},   {L"波", L"nami.wmf"},           {L"旗", L"flag.wmf"},
    {L"斜め四角形", L"slant.wmf"},  {L"ぎざぎざ", L"giza.wmf"},     {L"いがいが", L"igaiga.wmf"},
    {L"爆発", L"bakuha.wmf"},       {L"三角形", L"sankak.wmf"},     {L"逆三角形", L"gyakus.wmf"},
    {L"花", L"hana.wmf"},           {L"ハート", L"heart.wmf"},      {L"月", L"tuki.wmf"},
    {L"雲", L"kumo.wmf"},           {L"ダイヤ", L"hisiga.wmf"},     {L"星１", L"hosi.wmf"},
    {L"星２", L"hosi2.wmf"},        {L"円", L"maru.wmf"},           {L"だ円（縦長）", L"ovalt.wmf"},
    {L"だ円（横長）", L"ovaly.wmf"}, {L"長円", L"circlel.wmf"},      {L"扇", L"fan.wmf"},
    {L"イルカ", L"dolphin.wmf"},    {L"魚", L"sakana.wmf"},         {L"バツ", L"batu.wmf"},
    {L"一部丸め", L"roundp.wmf"},   {L"角丸四角形", L"kadoma.wmf"}, {L"四角形", L"sikaku.wmf"},
    {L"五角形", L"gokaku.wmf"},     {L"六角形", L"rokaku.wmf"},     {L"七角形", L"nakaku.wmf"},
    {L"おうぎ（上）", L"photocut1.wmf"}, {L"おうぎ（下）", L"photocut2.wmf"}, {L"花２", L"hana2.wmf"},
    {L"花３", L"hana3.wmf"},        {L"雲２", L"kumo2.wmf"},        {L"うに", L"uni.wmf"},
    {L"フレーム", L"frame.wmf"},    {L"はっぱ", L"leaf.wmf"},       {L"クローバー", L"clover.wmf"},
    {L"スペード", L"spade.wmf"},
};

// Compares without regard to case. The sizes are tested first because std::equal reads as many
// characters from b as a has.
bool SameName(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

}  // namespace

// A known shape whose file is absent is left out. For "zz.wmf", "HOSI.WMF" and "nami.wmf" the
// result is 波, 星１ and then zz.wmf.
std::vector<MaskEntry> OrderMasks(const std::vector<std::wstring>& files) {
    std::vector<std::wstring> left = files;
    std::vector<MaskEntry> masks;
    for (const KnownMask& known : kKnownMasks) {
        const auto found = std::find_if(left.begin(), left.end(), [&](const std::wstring& f) { return SameName(f, known.file); });
        if (found == left.end())
            continue;
        // Keeps the folder's own spelling of the file, and must come before the erase, which
        // invalidates found.
        masks.push_back({known.name, *found});
        left.erase(found);
    }
    for (const std::wstring& file : left)
        masks.push_back({file, file});
    return masks;
}

}  // namespace decoration
