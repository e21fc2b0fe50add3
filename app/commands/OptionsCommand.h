#pragma once
// The options commands of both menus: the options dialog on the main frame,
// its effects on the frame's windows, the backup timer and the engine.
#include <windows.h>

class CMainFrame;
class CUserSettings;

// Hands the settings to the address-book engine again (the start-up's own
// routine, registered by the application).
using EngineOptionsRefresher = int (*)(CUserSettings& settings);
void SetEngineOptionsRefresher(EngineOptionsRefresher refresher);
// Gives the open cards the card options after OK (the card's own routine,
// registered by the application).
using CardOptionsApplier = void (*)(const CUserSettings& settings);
void SetCardOptionsApplier(CardOptionsApplier applier);

// Runs the options dialog for 住所録オプション or オプション設定; false for
// other ids.
bool RunOptionsCommand(CMainFrame& frame, UINT id);
