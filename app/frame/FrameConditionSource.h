#pragma once
// What the command status asks the main frame: the companion programs
// installed here, and the card shown, whose questions go to the card
// commands' answerer (services/commands/CardConditions.h).
#include "uilib/commands/W2CmdStatus.h"

class CFrameConditionSource : public IW2ConditionSource {
public:
    int GetCardCondition(std::uint32_t id) override;
    // No command asks for an area property; the card has none to answer.
    bool HasAreaOfKind(int) override { return false; }
    bool SenderCheckAllows() override;
    int GetAreaCount() override;
    bool BackgroundCheckAllows() override;
    // The keyboard is in the address list's cells or the address card's fields.
    bool IsAddressFieldFocused() override;
    bool IsAddressTabFocused() override;
    std::wstring GetPhotoRetouchCommand() override;
    // The map programs are the maker's and have no lookup here: never installed.
    std::wstring GetMapProgramLocation() override { return {}; }
    // The font-effect class's name, as its setup registers it.
    std::wstring GetFontEffectClass() override;
    bool IsMailProgramSufficient() override;
};
