#include "app/frame/FrameSupport.h"

#include <commctrl.h>

#include "app/frame/MainFrame.h"
#include "framework/FwState.h"

COLORREF GetButtonFaceColor() { return ::GetSysColor(COLOR_BTNFACE); }

HBITMAP LoadMappedButtonBitmap(HINSTANCE module, UINT bitmapId, COLORREF face) {
    COLORMAP map[4] = {
        {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNTEXT)},
        {RGB(128, 128, 128), ::GetSysColor(COLOR_BTNSHADOW)},
        {RGB(192, 192, 192), face},
        {RGB(255, 255, 255), ::GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    if (!module || !::FindResourceA(module, MAKEINTRESOURCEA(bitmapId), MAKEINTRESOURCEA(2)))
        return nullptr;
    return ::CreateMappedBitmap(module, static_cast<INT_PTR>(bitmapId), 0, map, 4);
}

HBITMAP LoadMappedButtonBitmap(UINT bitmapId, COLORREF face) {
    return LoadMappedButtonBitmap(FwGetResourceHandle(), bitmapId, face);
}

HBITMAP LoadMappedButtonBitmap(UINT bitmapId) { return LoadMappedButtonBitmap(bitmapId, GetButtonFaceColor()); }

void SetStaticButtonBitmap(HWND staticControl, UINT bitmapId) {
    HBITMAP bitmap = LoadMappedButtonBitmap(bitmapId);
    if (!bitmap || !staticControl)
        return;
    auto previous = reinterpret_cast<HBITMAP>(
        ::SendMessageW(staticControl, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (previous && previous != bitmap)
        ::DeleteObject(previous);
}

void CDropAcceptance::Set(int mode, CDropSwitches& switches) {
    if (mode == m_mode)
        return;
    switch (mode) {
    case kDropNone:
        switches.AcceptShellDrops(false);
        switches.RegisterOleTarget(false);
        break;
    case kDropShell:
        switches.AcceptShellDrops(true);
        switches.RegisterOleTarget(false);
        break;
    case kDropOle:
        switches.AcceptShellDrops(false);
        switches.RegisterOleTarget(true);
        break;
    default:
        break;
    }
    m_mode = mode;
}

void SetDropAcceptMode(int mode) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetDropAcceptMode(mode);
}
