#pragma once
// Small services of the main window that many screens share: button-face
// pictures that follow the system colours, and which kind of file drop the
// main window accepts.
#include <windows.h>

// The system colour of button faces.
COLORREF GetButtonFaceColor();

// The bitmap resource with black, grey, light grey and white mapped to the
// button text, shadow, the given face colour and highlight colours; null
// when the resource is missing. The caller deletes it.
HBITMAP LoadMappedButtonBitmap(HINSTANCE module, UINT bitmapId, COLORREF face);
// From the program's resource module.
HBITMAP LoadMappedButtonBitmap(UINT bitmapId, COLORREF face);
HBITMAP LoadMappedButtonBitmap(UINT bitmapId);

// Shows the mapped bitmap in a static control and deletes the one it showed
// before. A missing resource changes nothing.
void SetStaticButtonBitmap(HWND staticControl, UINT bitmapId);

// Drop acceptance of the main window: 0 none, 1 shell file drops, 2 OLE drops.
enum DropAcceptMode : int { kDropNone = 0, kDropShell = 1, kDropOle = 2 };

// The two switches a drop mode turns.
class CDropSwitches {
public:
    virtual ~CDropSwitches() = default;
    virtual void AcceptShellDrops(bool on) = 0;
    virtual void RegisterOleTarget(bool on) = 0;
};

class CDropAcceptance {
public:
    // Nothing happens when the mode is the current one; other values than
    // 0-2 are only stored.
    void Set(int mode, CDropSwitches& switches);
    int Get() const { return m_mode; }

private:
    int m_mode = -1;  // none yet, so that the first setting always applies
};

// Sets the main frame's drop acceptance; nothing without a main frame.
void SetDropAcceptMode(int mode);
