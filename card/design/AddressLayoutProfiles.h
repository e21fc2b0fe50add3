#pragma once
// The layouts a new sender frame (profile 16) and new addressee frames
// (profile 17) start with: the values last confirmed in the layout dialogs,
// kept in the user's settings, or the built-in ones.
#include <cstdint>
#include <optional>
#include <string>

#include "services/settings/DialogProfile.h"
#include "layout/Pcx.h"

// The layout fields of a sender frame, from one record to another.
void CopySenderLayout(const PcxAreaRecord& from, PcxAreaRecord& to);

class CSenderLayoutProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 16;
    CSenderLayoutProfile();
    PcxAreaRecord layout{};  // the layout fields only
    std::int32_t initialItemLayout[4][5] = {};
    std::int32_t initialNameGap = 0, initialSuffixGap = 0;
    std::int32_t preview = 1, x = -1, y = -1;

    void ApplyTo(PcxAreaRecord& record) const;
    void TakeFrom(const PcxAreaRecord& record);
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// The addressee's layout: the layout fields of the name and address frames,
// and the card's honorifics and joint-names option.
struct AddresseeLayoutValues {
    PcxAreaRecord layout{};      // the layout fields only
    std::wstring honorifics[3];  // company, department, title
    std::int32_t jointNamesWithCompany = 0;

    // A name or address frame's layout fields.
    void ApplyTo(PcxAreaRecord& record) const;
    void TakeFrom(const PcxAreaRecord& record);
    // The card's honorifics and joint-names option.
    void ApplyTo(PcxDocumentData& document) const;
    void TakeFrom(const PcxDocumentData& document);
};

class CAddresseeLayoutProfile : public CDialogProfile, public AddresseeLayoutValues {
public:
    static constexpr WORD kId = 17;
    CAddresseeLayoutProfile();
    std::int32_t initialItemLayout[4][5] = {};
    std::int32_t initialNameGap = 0, initialSuffixGap = 0;
    std::int32_t preview = 1, x = -1, y = -1;

    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

int InitSenderFrameDefaults(PcxAreaRecord& record);
int InitAddresseeFrameDefaults(PcxAreaRecord& record);

// A new address-side area of the document: its profile's layout, vertical
// writing, automatic sizes and the usual place on the card (the postal-code
// frames are placed at their boxes by the engine). 0 or a code.
std::uint32_t InitAreaDefaults(PCXDOC document, int index);
// The usual place of an address, name (1, 2) or sender (3) frame on the
// document's paper, on its label for a label sheet; none for other frames.
std::optional<PcxRect> AddressFramePlace(const PcxDocumentData& data, int areaType);
