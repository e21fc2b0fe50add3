#pragma once
// What the register dialog and the sample-sentence dialog share: a size grip
// in the client's bottom-right corner, the window grown so that the grip
// clears the lowest button, the stored place and size applied (never below
// the size after initialisation, never above the screen's), the controls
// moved by each change of size, and the place kept in the dialog's profile.
#include <windows.h>

#include <functional>

class CSentenceDialogSizing {
public:
    // move(dx, dy) moves the dialog's controls; the grip moves with them.
    CSentenceDialogSizing(WORD profile, int items, std::function<void(int, int)> move);

    // At initialisation, after the controls are in the template's places.
    void Start(HWND dialog, int lowestButton);
    // The dialog's WM_SIZE, WM_GETMINMAXINFO and WM_DESTROY; true when the
    // message is answered.
    void OnSize(HWND dialog);
    bool OnMinMaxInfo(LPARAM lParam) const;
    void SavePlace(HWND dialog) const;
    // The three above from the dialog's window procedure.
    bool HandleMessage(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND Grip() const { return m_grip; }

private:
    WORD m_profile;
    int m_items;
    std::function<void(int, int)> m_move;
    HWND m_grip = nullptr;
    SIZE m_minimum{};
    SIZE m_last{};
    bool m_ready = false;
};

// Moves a control of the dialog by (dx, dy), or grows it by them.
void ShiftDialogControl(HWND dialog, HWND control, int dx, int dy, bool grow = false);
