#pragma once
// CStartScreen: the program's side of the start screen. It loads the
// module, shows its screen until a choice ends it, runs what the screen asks
// of the program (through the main frame's "GM_WM_COMMAND") and keeps the
// user's "do not show" choice.
#include <windows.h>

#include <string>

#include "services/commands/InfoModuleCommand.h"
#include "card/DraftInfoLibrary.h"
#include "card/StartScreenResult.h"

class CUserSettings;
class CContentLocator;

// What the start screen needs of the main window it comes up over: the
// window, the module's path, the settings, and a place to stand as the host
// of the module's commands while it is shown.
class IStartScreenFrame {
public:
    virtual HWND GetWindow() const = 0;
    virtual void SetInfoModuleHost(CInfoModuleHost* host) = 0;
    virtual void GetInfoModulePath(std::string& out) const = 0;
    virtual CUserSettings* GetUserSettings() const = 0;

protected:
    ~IStartScreenFrame() = default;
};

class CStartScreen final : public CInfoModuleHost {
public:
    // The module's load failure shown before the program ends.
    static constexpr unsigned long kModuleMissing = 0x0F8011E2;

    CStartScreen(IStartScreenFrame& frame, CContentLocator* locator);
    ~CStartScreen() override;
    CStartScreen(const CStartScreen&) = delete;
    CStartScreen& operator=(const CStartScreen&) = delete;

    // Shows the screen until a choice ends it; kStartEnd when the module does
    // not load (after its message) or the user closed the screen.
    StartState Run();

    // Whether the screen is shown when the program starts with no mode asked
    // for (the user's setting, on until the screen's "do not show" is ticked).
    static bool IsShownAtStart(CUserSettings& settings);
    static void SetShownAtStart(CUserSettings& settings, bool shown);

    // CInfoModuleHost
    std::uint64_t CallbackIdentity() const override;
    int CallBack(int action) override;
    void TellSoundState(bool on) override;
    bool IsSampleSelected() const override;
    bool HasDraftFiles() const override;
    bool ChooseDraft() override;
    bool SwitchSample() override;

    // The unfinished card chosen on the screen (state kStartWorkFile).
    const std::wstring& GetChosenDraft() const { return m_chosenDraft; }
    // StartFlag bits of the choice that ended the screen.
    unsigned GetStartFlags() const { return m_startFlags; }

private:
    // The current sample set's name in code page 932; empty with none.
    std::string CurrentSampleName() const;

    // False once the frame was closed under the screen (the program's own
    // timer, the end of the session): the frame object is gone then.
    bool FrameAlive() const;

    IStartScreenFrame& m_frame;
    HWND m_frameWindow;
    CContentLocator* m_locator;
    CDraftInfoLibrary m_library;
    std::wstring m_chosenDraft;
    unsigned m_startFlags = 0;
};
