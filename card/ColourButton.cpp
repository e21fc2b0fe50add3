#include "card/ColourButton.h"

#include <commdlg.h>

#include "misc/win/CommonDialogs.h"

void DrawColourButton(const DRAWITEMSTRUCT& item, COLORREF colour) {
    RECT rc = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    ::DrawFrameControl(item.hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    ::InflateRect(&rc, -4, -4);
    HBRUSH brush = ::CreateSolidBrush(enabled ? colour : ::GetSysColor(COLOR_BTNFACE));
    ::FillRect(item.hDC, &rc, brush);
    ::DeleteObject(brush);
    ::FrameRect(item.hDC, &rc, ::GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    if (item.itemState & ODS_FOCUS) {
        ::InflateRect(&rc, 2, 2);
        ::DrawFocusRect(item.hDC, &rc);
    }
}

bool ChooseColourWithDialog(HWND owner, COLORREF& colour) {
    static COLORREF custom[16] = {};
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = owner;
    chooser.rgbResult = colour;
    chooser.lpCustColors = custom;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!qn::misc::dialogs::ChooseColor(&chooser))
        return false;
    colour = chooser.rgbResult;
    return true;
}
