#pragma once
// CDraftInfoLibrary: the start-screen module the main frame loads at
// start-up, with its nine entry points.
#include <windows.h>

#include <string>

#include "card/startscreen/StartModuleAbi.h"

class CDraftInfoLibrary {
public:
    CDraftInfoLibrary() = default;
    ~CDraftInfoLibrary();
    CDraftInfoLibrary(const CDraftInfoLibrary&) = delete;
    CDraftInfoLibrary& operator=(const CDraftInfoLibrary&) = delete;

    // Loads the module at that full path; false, with nothing loaded, when
    // the path is empty or relative, the module does not load or lacks one of
    // the nine entry points.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return m_module != nullptr; }
    // The module's file name without folder and extension.
    const std::string& GetBaseName() const { return m_baseName; }

    // 0 when not loaded.
    BOOL EnableSound(bool on);
    // Clears the request and shows the module's screen; -1 when not loaded.
    int DoModal(HWND owner, int b, int c);
    const startmodule::Request& GetRequest() const { return m_request; }
    // Hands the module its info text ({0x00010001, text, NUL}).
    BOOL SetInfoText(const std::string& text);
    // The module's callback, as it names it; null when it names none.
    startmodule::Callback* GetCallback() const;

private:
    HMODULE m_module = nullptr;
    std::string m_baseName;
    startmodule::GetTargetAppNameFn m_getTargetAppName = nullptr;
    startmodule::GetVersionFn m_getVersion = nullptr;
    startmodule::IsValidSoundFn m_isValidSound = nullptr;
    startmodule::IsSoundEnabledFn m_isSoundEnabled = nullptr;
    startmodule::EnableSoundFn m_enableSound = nullptr;
    startmodule::DoModalFn m_doModal = nullptr;
    startmodule::GetDefaultTitleFn m_getDefaultTitle = nullptr;
    startmodule::GetInfoDataFn m_getInfoData = nullptr;
    startmodule::SetInfoDataFn m_setInfoData = nullptr;
    startmodule::Request m_request{};
};
