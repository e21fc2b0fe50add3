#pragma once
// CModelessDialogKeys: Tab, the arrow keys, Enter and Esc for a modeless
// tool window of the card editor. The main window's message loop gives the
// dialog keyboard only to its own windows, so while an object lives the keys
// meant for its dialog go through that dialog's keyboard handling first.
#include <windows.h>

class CModelessDialogKeys {
public:
    explicit CModelessDialogKeys(HWND dialog);
    ~CModelessDialogKeys();
    CModelessDialogKeys(const CModelessDialogKeys&) = delete;
    CModelessDialogKeys& operator=(const CModelessDialogKeys&) = delete;

private:
    HWND m_dialog;
};
