#pragma once
// Commands of the start screen's information module ("GM_WM_COMMAND"): the
// record it hands over and which actions are available.
#include <cstdint>
#include <optional>
#include <span>

// Kinds of the message's first parameter.
constexpr int kInfoModuleRun = 1;
constexpr int kInfoModuleQuery = 2;

struct InfoModuleRecord {
    std::int32_t action = 0;
    std::uint64_t callback = 0;  // the module's callback object, as an identity only
};

// Bytes a record needs: the action at byte 6, the callback pointer at 22.
constexpr std::size_t InfoModuleRecordSize(std::size_t pointerSize) { return 22 + pointerSize; }

// Reads a record of the given pointer width; nullopt when too short.
std::optional<InfoModuleRecord> ParseInfoModuleRecord(std::span<const std::uint8_t> bytes, std::size_t pointerSize);

// Actions 0-4, 6, 7 and 9-17 always; 5 only with a selected sample, 8 only
// with unfinished work.
bool IsInfoModuleActionAvailable(int action, bool sampleSelected, bool hasDrafts);

// Actions whose work is the module's own: handed back to its callback.
bool IsInfoModuleCallbackAction(int action);

// The side of the start screen that loaded the module; it registers itself
// with the main frame while the module runs. The callback is the one it got
// from the module, never one taken from a message.
class CInfoModuleHost {
public:
    virtual ~CInfoModuleHost() = default;
    // The callback identity the module's records must carry.
    virtual std::uint64_t CallbackIdentity() const = 0;
    virtual int CallBack(int action) = 0;
    virtual void TellSoundState(bool on) = 0;
    virtual bool IsSampleSelected() const = 0;
    virtual bool HasDraftFiles() const = 0;
    // Lets the user pick an unfinished card to continue; false: none taken.
    virtual bool ChooseDraft() = 0;
    // Lets the user choose another sample set; true when it changed.
    virtual bool SwitchSample() = 0;
};
