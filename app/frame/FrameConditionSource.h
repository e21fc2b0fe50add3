#pragma once
// What the command status asks the main frame: the companion programs
// installed here. The card's own state (its areas, sender and background
// checks) is not answered yet: those conditions stay unavailable.
#include "uilib/commands/W2CmdStatus.h"

class CFrameConditionSource : public IW2ConditionSource {
public:
    int GetCardCondition(std::uint32_t) override { return -1; }
    bool HasAreaOfKind(int) override { return false; }
    bool SenderCheckAllows() override { return false; }
    int GetAreaCount() override { return -1; }
    bool BackgroundCheckAllows() override { return false; }
    bool IsAddressFieldFocused() override { return false; }
    std::wstring GetPhotoRetouchCommand() override;
    // The map programs are the maker's and have no lookup here: never installed.
    std::wstring GetMapProgramLocation() override { return {}; }
    // The font-effect class's name, as its setup registers it.
    std::wstring GetFontEffectClass() override;
    bool IsMailProgramSufficient() override;
};
