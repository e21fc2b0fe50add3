#pragma once
// The program's command status: which features count as installed, the
// conditions computed on demand, and the condition changes the main frame
// and the address views make as their state changes.
#include <windows.h>

#include <cstdint>
#include <string>

#include "uilib/commands/QxCmdStatus.h"

// What the program's rules need to know of windows and documents that the
// status itself does not own. The main frame supplies one.
class IW2ConditionSource {
public:
    // For 0x0F800008-0x0F80000B: 1 unavailable, 0 available, -1 no card document.
    virtual int GetCardCondition(std::uint32_t id) = 0;
    virtual bool HasAreaOfKind(int kind) = 0;
    virtual bool SenderCheckAllows() = 0;
    // Number of areas of the active card, -1 when there is none or it cannot be counted.
    virtual int GetAreaCount() = 0;
    virtual bool BackgroundCheckAllows() = 0;
    virtual bool IsAddressFieldFocused() = 0;
    // The focused field (the entry card's, else the list's cell) belongs to an address tab.
    virtual bool IsAddressTabFocused() = 0;
    // Installed companions (read once at attach).
    virtual std::wstring GetPhotoRetouchCommand() = 0;
    virtual std::wstring GetMapProgramLocation() = 0;
    virtual std::wstring GetFontEffectClass() = 0;
    virtual bool IsMailProgramSufficient() = 0;

protected:
    ~IW2ConditionSource() = default;
};

namespace w2cond {
// Modes: 0 front design, 1 back design, 2 address book.
constexpr std::uint32_t kFrontMode = 0x0F800001, kBackMode = 0x0F800002, kAddressMode = 0x0F800003;
constexpr std::uint32_t kNotFront = 0x0F800004, kNotBack = 0x0F800005, kNotAddress = 0x0F800006;
constexpr std::uint32_t kNoRecordNoSelection = 0x0F80002D, kNoRecord = 0x0F80003A;
constexpr std::uint32_t kFirstRecord = 0x0F80003C, kLastRecord = 0x0F80003D;
constexpr std::uint32_t kUndo = 0x0101005A, kRedo = 0x0101005B;
constexpr std::uint32_t kObjectFirst = 0x01010050, kObjectOther = 0x01010056;
constexpr std::uint32_t kHasObject = 0x01010011, kObjectLocked = 0x01010014, kObjectBlocked = 0x01010015;
constexpr std::uint32_t kAddressField = 0x0F800056;
// Set while the focused field (the list's cell or a field of the entry
// card) belongs to no address tab; decided with kAddressField, whose
// commands carry it.
constexpr std::uint32_t kNoAddressTab = 0x0F800054;
// Set while the undo command undoes (clear: it redoes).
constexpr std::uint32_t kUndoing = 0x0F800049;
// Set while the open address book has no unsaved changes.
constexpr std::uint32_t kNoUnsavedChanges = 0x0F800036;
constexpr std::uint32_t kFewColours = 0x0F800065, kNoMapProgram = 0x0F800069;
// Set for good: the commands whose dialog this build does not have yet carry
// it in their mask, so that they are greyed rather than doing nothing.
constexpr std::uint32_t kDialogNotBuilt = 0x0F80007F;
}  // namespace w2cond

class CW2CmdStatus : public CQxCmdStatus {
public:
    CW2CmdStatus() = default;
    void SetConditionSource(IW2ConditionSource* source) { m_pSource = source; }

    const std::uint32_t* GetSetupConditionList() override;
    const std::uint32_t* GetDynamicConditionList() override;
    std::uint32_t GetStateId(int n) override;
    void ReadSetupState() override;
    void QueryDynamicCondition(std::uint32_t id, std::uint32_t& reported) override;
    void AfterRefresh() override;
    // Texts that change with the mode and the selection; empty: the table's.
    // An inserted-item frame is among the selected frames.
    bool IsItemFrameSelected() const { return IsCombinedSet(0x0F800015); }
    // A condition of the program's table (0x0F80xxxx) set now, as the menus see it.
    bool IsConditionSet(std::uint32_t id) const { return IsCombinedSet(id); }
    // What 枠飾り decorates for the selected frames: 2 a photo frame, 1 the
    // letter paper, 0 frames alone.
    int DecorationKind() const;
    std::wstring GetMenuTextOverride(UINT id) override;
    std::wstring GetPromptOverride(UINT id) override;
    std::wstring GetToolTipOverride(UINT id) override;
    UINT GetKeyCommand(UINT id) override;

    // The frame's window that AfterRefresh keeps the Close items of (none: skipped).
    void SetFrame(HWND frame, HWND mdiClient) {
        m_hFrame = frame;
        m_hMdiClient = mdiClient;
    }

private:
    void DecideObjectKind(std::uint32_t& reported);
    // The alternative text of the front or back design mode, empty otherwise.
    std::wstring ByCardMode(unsigned front, unsigned back) const;
    IW2ConditionSource* m_pSource = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hMdiClient = nullptr;
};

// One SetConditions and one ClearConditions for the new mode (0, 1, 2).
void SetModeConditions(CQxCmdStatus& status, int mode);
// After every move of the current address record.
void UpdateRecordPositionConditions(CQxCmdStatus& status, bool hasCurrent, bool isFirst, bool isLast,
                                    bool anySelected);
// When the address list is first shown: nothing to repeat or paste yet.
void SetAddressListShownConditions(CQxCmdStatus& status);
// Makes exactly the given object-kind condition available (none for 0).
void SetObjectKindConditions(CQxCmdStatus& status, std::uint32_t available);

// The frame's update-command-UI decision for items other than menus.
enum class W2CommandUI { Continue, Enable, Disable };
W2CommandUI DecideCommandUI(CQxCmdStatus* status, UINT id, bool fromMenu);
