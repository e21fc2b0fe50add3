#pragma once
// CStartScreenFrame: the main frame as the start screen sees it.
#include "card/StartScreen.h"

class CMainFrame;

class CStartScreenFrame final : public IStartScreenFrame {
public:
    explicit CStartScreenFrame(CMainFrame& frame) : m_frame(frame) {}
    HWND GetWindow() const override;
    void SetInfoModuleHost(CInfoModuleHost* host) override;
    void GetInfoModulePath(std::string& out) const override;
    CUserSettings* GetUserSettings() const override;

private:
    CMainFrame& m_frame;
};
