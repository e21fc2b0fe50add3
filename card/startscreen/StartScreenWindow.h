#pragma once
// CStartScreenWindow: the start screen the module shows. Each choice asks the
// program's main window to run its action; the program calls the module's
// callback for the choices that end the screen.
#include <windows.h>

#include <string>

#include "card/startscreen/StartModuleAbi.h"

class CStartScreenWindow {
public:
    static constexpr int kTemplateId = 100;
    static constexpr int kFirstActionId = 1000;  // a choice's id is this plus its action
    static constexpr int kSampleTextId = 1100;
    static constexpr int kDoNotShowId = 1101;

    CStartScreenWindow(HINSTANCE module, HWND owner, startmodule::Callback* callback, std::u16string sampleName,
                       bool soundOn);
    // The chosen action, or -1 when the screen was closed without a choice.
    int Run(startmodule::Request& request);
    // The program ran the action: the screen ends with it.
    void Finish(int action);
    // The program switched the sounds.
    void ShowSound(bool on);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void OnCommand(int id);
    // Sends the record of an action to the main window: kind 1 runs, 2 asks.
    LRESULT Send(WPARAM kind, int action) const;

    HINSTANCE m_module;
    HWND m_owner;
    HWND m_dialog = nullptr;
    startmodule::Callback* m_callback;
    std::u16string m_sampleName;
    bool m_soundOn;
    startmodule::Request* m_request = nullptr;
};
