/*
 * Passes calls on to the control object that Control() finds behind the window. The colour and
 * gradation calls downcast it with dynamic_cast, so a control of another class is treated like
 * none at all. The two conversions are static and need no window.
 */
#include "controls/color/ColorControlProxy.h"

#include "controls/color/QNColorEdit.h"
#include "controls/color/QNGradationBar.h"
#include "controls/color/QNGradationEdit.h"
#include "controls/color/core/HsvColor.h"

void CColorControlProxy::Invalidate() {
    if (Control())
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

long CColorControlProxy::PackRgbToHsv(BYTE red, BYTE green, BYTE blue) {
    return qn::color::PackRgbToHsv(red, green, blue);
}

COLORREF CColorControlProxy::HsvValuesToRgb(short hue, short saturation, short value) {
    return qn::color::HsvValuesToRgb(hue, saturation, value);
}

void CColorControlProxy::SetEditColor(COLORREF color) {
    if (auto* edit = dynamic_cast<CQNColorEdit*>(Control()))
        edit->SetColor(color);
}

// The result is the address of what Course() refers to, not a copy: changes made through it reach
// the edit's own course, and the caller must not delete it.
qn::color::CQxTransitionColorTable* CColorControlProxy::GetColorCourse() const {
    auto* edit = dynamic_cast<CQNGradationEdit*>(Control());
    return edit ? &edit->Course() : nullptr;
}

void CColorControlProxy::SetSelectedStopColor(COLORREF color) {
    if (auto* bar = dynamic_cast<CQNGradationBar*>(Control()))
        bar->SetSelectedColor(color);
}
