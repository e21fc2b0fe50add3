/*
 * Forwards each call of the start screen to the main frame, held by reference, which must outlive
 * this object.
 */
#include "app/startup/StartScreenFrame.h"

#include "app/frame/MainFrame.h"

// StartFirstScreen returns before building this object when the handle is null.
HWND CStartScreenFrame::GetWindow() const { return m_frame.m_hWnd; }

void CStartScreenFrame::SetInfoModuleHost(CInfoModuleHost* host) { m_frame.SetInfoModuleHost(host); }

void CStartScreenFrame::GetInfoModulePath(std::string& out) const { m_frame.GetInfoModulePath(out); }

CUserSettings* CStartScreenFrame::GetUserSettings() const { return m_frame.GetUserSettings(); }
