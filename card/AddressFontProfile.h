#pragma once
// Profile 34: the address-side font dialog's switches and place, and per
// kind of frame the fonts last confirmed in it, which new address-side frames
// of that kind start with.
#include <cstdint>
#include <string>

#include "card/AddressSideFont.h"
#include "services/settings/DialogProfile.h"
#include "layout/Pcx.h"

class CAddressFontProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 34;
    struct KindFonts {
        std::int32_t fitRatio = 92, colour = 0, charSpacing = -8, lineSpacing = 0;
        std::wstring japaneseFont, westernFont;
    };
    CAddressFontProfile();
    std::int16_t preview = 1, common = 1, zoom = 0;
    std::int32_t x = -1, y = -1;
    KindFonts kinds[addressfont::kKindCount];

    bool Save() { return Load(kExchangeSave); }
    // Whether the dialog was ever confirmed: until then new frames keep the
    // addressee layout's own faces.
    bool Confirmed();
    void ExchangeItem(int item, int kind, int mode) override;
    // What the dialog confirmed for a kind: the size, colour, spacings and
    // the faces that are set.
    void TakeFrom(const addressfont::FontRecord& values, int kind);
    // A new frame of the kind: its faces, size, colour and spacings.
    void ApplyTo(PcxAreaRecord& record, int kind) const;
};

// A new address-side area of the document (types 0-4) takes the fonts of its
// kind, its faces as ones installed here; 0.
std::uint32_t ApplyAddressFontDefaults(PCXDOC document, PcxAreaRecord& record);
