/*
 * Exchanges small integer arrays with stored dialog profiles: construction loads the values, Save
 * runs the same exchange the other way, and item n maps to values[n - 1].
 */
#include "services/phrases/SamplePhraseProfile.h"

CSamplePhraseProfile::CSamplePhraseProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CSamplePhraseProfile::ExchangeItem(int item, int kind, int mode) {
    if (kind == kItemInt && item >= 1 && item <= 5)
        ExchangeInt(item, values[item - 1], kind, mode);
}

// m_items bounds the exchange and must be at most 5, the size of values.
CSentenceDialogPlaceProfile::CSentenceDialogPlaceProfile(WORD id, int items) : CDialogProfile(id), m_items(items) {
    Load(kExchangeLoad);
}

void CSentenceDialogPlaceProfile::ExchangeItem(int item, int kind, int mode) {
    if (kind == kItemInt && item >= 1 && item <= m_items)
        ExchangeInt(item, values[item - 1], kind, mode);
}
