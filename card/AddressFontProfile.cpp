#include "card/AddressFontProfile.h"

#include "card/FontFaces.h"
#include "card/LayoutDataHelpers.h"

namespace {

// The profile keeps the kinds in the order 0, 4, 5, 3, 1, 2: the slot of a kind.
constexpr int kKindOfSlot[addressfont::kKindCount] = {0, 4, 5, 3, 1, 2};
// The preview switch: written, with every kind's fonts, when the dialog is confirmed.
constexpr int kPreviewItem = 1;

}  // namespace

CAddressFontProfile::CAddressFontProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CAddressFontProfile::ExchangeItem(int item, int kind, int mode) {
    switch (item) {
    case 1: ExchangeShort(item, preview, kind, mode); return;
    case 2: ExchangeShort(item, common, kind, mode); return;
    case 3: ExchangeInt(item, y, kind, mode); return;
    case 4: ExchangeInt(item, x, kind, mode); return;
    case 41: ExchangeShort(item, zoom, kind, mode); return;
    default: break;
    }
    if (item >= 5 && item <= 22) {
        KindFonts& k = kinds[kKindOfSlot[(item - 5) / 3]];
        switch ((item - 5) % 3) {
        case 0: ExchangeInt(item, k.fitRatio, kind, mode); return;
        case 1: ExchangeInt(item, k.colour, kind, mode); return;
        default: ExchangeWideString(item, k.japaneseFont, kind, mode); return;
        }
    }
    if (item >= 23 && item <= 28) {
        ExchangeWideString(item, kinds[kKindOfSlot[item - 23]].westernFont, kind, mode);
        return;
    }
    if (item >= 29 && item <= 40) {
        KindFonts& k = kinds[kKindOfSlot[(item - 29) / 2]];
        ExchangeInt(item, (item - 29) % 2 == 0 ? k.charSpacing : k.lineSpacing, kind, mode);
    }
}

void CAddressFontProfile::TakeFrom(const addressfont::FontRecord& values, int kind) {
    if (kind < 0 || kind >= addressfont::kKindCount)
        return;
    KindFonts& k = kinds[kind];
    k.fitRatio = values.fitRatio;
    k.charSpacing = values.charSpacing;
    k.lineSpacing = values.lineSpacing;
    k.colour = static_cast<std::int32_t>(values.textColor);
    if (!values.japaneseFont.empty())
        k.japaneseFont = values.japaneseFont;
    if (!values.westernFont.empty())
        k.westernFont = values.westernFont;
}

void CAddressFontProfile::ApplyTo(PcxAreaRecord& record, int kind) const {
    if (kind < 0 || kind >= addressfont::kKindCount)
        return;
    const KindFonts& k = kinds[kind];
    AssignWideBuffer(record.japaneseFontSpec, k.japaneseFont);
    AssignWideBuffer(record.westernFontSpec, k.westernFont);
    record.fitRatio = k.fitRatio;
    record.textColor = static_cast<std::uint32_t>(k.colour);
    record.charSpacing = k.charSpacing;
    record.lineSpacing = k.lineSpacing;
}

bool CAddressFontProfile::Confirmed() { return IsNumberStored(kPreviewItem); }

std::uint32_t ApplyAddressFontDefaults(PCXDOC document, PcxAreaRecord& record) {
    if (!addressfont::IsAddressSideArea(record.areaType))
        return 0;
    // The shipped defaults name a brush face this machine may lack, at 92 %:
    // a new user's card keeps the faces and sizes its layout was made with.
    CAddressFontProfile profile;
    if (!profile.Confirmed())
        return 0;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    // The same kind the font dialog keeps the sender's fonts under.
    const int kind = addressfont::KindOfArea(record.areaType, data ? data->side : 0);
    profile.ApplyTo(record, kind);
    // The faces named by default may be missing here: the ones drawn in their place.
    fontfaces::UseInstalledFaces(document, record);
    return 0;
}
