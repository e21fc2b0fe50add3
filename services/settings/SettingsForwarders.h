#pragma once
// The option pages' way to the user settings: each forwarder takes the
// application's CUserSettings (or, before the application has one, a
// settings object of its own on the same keys) and calls the one operation.
#include <string>

class CUserSettings;

// The application's settings for the forwarders, set by the application once
// it has opened them and cleared before they go; null until then.
void SetForwardedSettings(CUserSettings* settings);

bool SetDefaultKeishou(const std::wstring& text);  // always true
bool SetDefaultAtesaki(int value);
bool SetAutoList(int value);
bool SetAutoFurigana(int value);
bool SetAutoCursor(int value);
bool SetAutoSave(int value);
// Kind 1 is the only kind the option pages pass.
bool SetAddressHelper(int kind, int value);
// Kind 1 the card's switch, any other the sender screen's.
int GetAddressHelper(int kind);
int GetSeimeiHelper(int kind);
bool SetSeimeiHelper(int kind, int value);
int GetVozodoBackUp();
bool SetVozodoBackUp(int value);
int GetAdrBackUp();
bool SetAdrBackUp(int value);
int GetVozodoAutoBackUp();
bool SetVozodoAutoBackUp(int value);
int GetAdrAutoBackUp();
bool SetAdrAutoBackUp(int value);
int GetBackupConfirm();
bool SetBackupConfirm(int value);
int GetBackupInterval();
bool SetBackupInterval(int value);
int GetBackupIdle();
bool SetBackupIdle(int value);
