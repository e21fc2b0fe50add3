/*
 * Loads five whole-number settings as items 1 to 5 and copies the two conversion words into a card
 * record.
 */
#include "card/NumberConversionProfile.h"

CNumberConversionProfile::CNumberConversionProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CNumberConversionProfile::ExchangeItem(int item, int kind, int mode) {
    // Item n is fields[n - 1], so reordering would mix up saved values.
    std::int32_t* const fields[] = {&numeralWord, &kumimojiWord, &preview, &x, &y};
    if (kind == kItemInt && item >= 1 && item <= 5)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

void ApplyNumberConversionProfile(PcxDocumentData& record) {
    const CNumberConversionProfile profile;
    record.numeralWord = profile.numeralWord;
    record.kumimojiWord = profile.kumimojiWord;
}
