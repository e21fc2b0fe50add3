#pragma once
// CColorControlProxy: the accessors the colour dialogs use on the
// in-process colour controls. Without such a control behind the window the
// control calls do nothing and the conversions are still done.
#include <windows.h>

#include "controls/color/core/TransitionColorTable.h"
#include "uilib/controls/QxControlProxy.h"

// The numeric edits' event: the value changed.
inline constexpr DISPID kValueEditChanged = 1;

class CColorControlProxy : public CQxControlProxy {
public:
    void Invalidate();
    // hue * 65536 + saturation * 256 + value, as the colour edit converts.
    static long PackRgbToHsv(BYTE red, BYTE green, BYTE blue);
    static COLORREF HsvValuesToRgb(short hue, short saturation, short value);
    // The colour edit's SetColor (values above 0xFFFFFF are refused).
    void SetEditColor(COLORREF color);
    // The gradation edit's colour course, or null.
    qn::color::CQxTransitionColorTable* GetColorCourse() const;
    // The gradation bar's selected marker takes the colour: the start, the
    // end or a stop's, each only when it differs.
    void SetSelectedStopColor(COLORREF color);
};

// A proxy of a dialog item for the length of a call: it only borrows the
// item's window.
template <class Proxy>
class CItemProxy : public Proxy {
public:
    CItemProxy(HWND dialog, int id) { this->m_hWnd = ::GetDlgItem(dialog, id); }
    ~CItemProxy() { this->m_hWnd = nullptr; }
    CItemProxy(const CItemProxy&) = delete;
    CItemProxy& operator=(const CItemProxy&) = delete;
};
