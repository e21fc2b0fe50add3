#pragma once
// The pages of the postal-code box correction: nine lengths of one side's
// boxes in millimetres, the last seven only when "詳しく設定する" is ticked.
// The sender page shows the boxes' height from the bottom edge, where the
// sender's boxes are measured from on the card.
#include <windows.h>

#include "services/settings/DialogProfile.h"
#include "card/format/FormatPage.h"
#include "card/format/PostalBoxPositions.h"

// What the pages ask of their dialog.
class IBoxPositionOwner {
public:
    virtual RECT CardFace() const = 0;
    // The side's boxes the dialog starts from, and the paper's defaults.
    virtual const BoxPositions& StartPositions(int side) const = 0;
    virtual bool DefaultPositions(int side, BoxPositions& out) = 0;

protected:
    ~IBoxPositionOwner() = default;
};

// Whether the page shows all nine lengths (profiles 19 and 20, item 1).
class CBoxPositionProfile : public CDialogProfile {
public:
    explicit CBoxPositionProfile(WORD id) : CDialogProfile(id) { Load(kExchangeLoad); }
    std::int32_t detailed = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override {
        if (kind == kItemInt && item == 1)
            ExchangeInt(item, detailed, kind, mode);
    }
};

class CBoxPositionPage : public CFormatPage {
public:
    static constexpr int kDetailed = 9175, kStandard = 9176;
    // The fields of record values 0-8, and the "mm" beside each.
    static constexpr int kFields[BoxPositions::kCount] = {9032, 9033, 9036, 9035, 9037, 9038, 9041, 9039, 9043};
    static constexpr int kUnits[BoxPositions::kCount] = {9015, 9016, 9018, 9021, 9024, 9026, 9040, 9042, 9045};
    static constexpr int kFirstTitle = 9050;
    static constexpr std::uint32_t kNoOwner = 0x0F80000A;

    int Side() const { return m_side; }
    bool Changed() const { return m_changed; }
    bool Detailed() const { return m_profile.detailed != 0; }
    // The record the fields hold; false when a field is not a length.
    bool ReadValues(BoxPositions& out) const;
    void SaveProfile() { m_profile.Save(); }
    void Refresh() override;

protected:
    CBoxPositionPage(UINT templateId, int side, WORD profileId, IBoxPositionOwner* owner)
        : CFormatPage(templateId), m_side(side), m_owner(owner), m_profile(profileId) {}
    void OnInit() override;
    void OnCommand(int id, int code) override;

private:
    void ShowValues(const BoxPositions& values);
    std::int32_t FaceHeight() const;

    int m_side;
    IBoxPositionOwner* m_owner;
    CBoxPositionProfile m_profile;
    bool m_changed = false;
    bool m_filling = false;
};

class CAddresseePositionPage : public CBoxPositionPage {
public:
    static constexpr UINT kTemplateId = 2022;
    explicit CAddresseePositionPage(IBoxPositionOwner* owner)
        : CBoxPositionPage(kTemplateId, kAddresseeBoxes, 19, owner) {}
};

class CSenderPositionPage : public CBoxPositionPage {
public:
    static constexpr UINT kTemplateId = 2023;
    explicit CSenderPositionPage(IBoxPositionOwner* owner) : CBoxPositionPage(kTemplateId, kSenderBoxes, 20, owner) {}
};
