/*
 * Ties the numbered items of the dialog profile to the fields, with ExchangeItem serving both the
 * load in the constructor and Save.
 */
#include "address/dialogs/TextSearchProfile.h"

namespace {

constexpr int kFirstSearched = 8, kFirstReplacement = 18;

}  // namespace

CTextSearchProfile::CTextSearchProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CTextSearchProfile::ExchangeItem(int id, int kind, int mode)
{
    std::int32_t unused = 0;
    // Indexed by id - 1, so item 4 is matchCase. Item 3 is the short handled separately, and item
    // 7 is exchanged without being kept.
    std::int32_t* const numbers[] = {&item, &match, nullptr, &matchCase, &matchWidth, &matchKana, &unused};
    // Items 8 to 17 are search texts and 18 to 27 replacements: item 20 is replacements[2].
    const int histories = static_cast<int>(kHistory);
    if (id == 3 && kind == kItemShort)
        ExchangeShort(id, direction, kind, mode);
    else if (kind == kItemInt && id >= 1 && id <= 7 && numbers[id - 1])
        ExchangeInt(id, *numbers[id - 1], kind, mode);
    else if (kind == kItemWideString && id >= kFirstSearched && id < kFirstSearched + histories)
        ExchangeWideString(id, searched[static_cast<std::size_t>(id - kFirstSearched)], kind, mode);
    else if (kind == kItemWideString && id >= kFirstReplacement && id < kFirstReplacement + histories)
        ExchangeWideString(id, replacements[static_cast<std::size_t>(id - kFirstReplacement)], kind, mode);
}
