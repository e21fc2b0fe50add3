/*
 * Keeps one colour in step across a hue and saturation field, a value bar, six number edits and a
 * sample patch. Control events reach OnCmdMsg, which picks a handler by control id; each handler
 * reads the side that changed and writes it to the others. The field's handler passes its colour
 * to the bar, and the bar's handler is the one that fills in the RGB numbers and the sample.
 * m_color is the starting colour, and inside the dialog it is replaced in OnOK from the sample, so
 * the sample must hold the final colour by then.
 */
#include "controls/color/ColorEditDialog.h"

#include "controls/color/ColorControlProxy.h"
#include "controls/color/HsvControl.h"
#include "controls/color/core/HsvColor.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "framework/FwEventSinkMap.h"

using qn::color::ClampByDigits;

namespace {


// GetWindowRect answers in screen coordinates; mapping both corners from the null window turns
// them into the dialog's client coordinates, which child windows are placed in.
RECT ItemRect(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CColorEditDialog::CColorEditDialog(CFwWnd* parent) : CQxDialog(kTemplateId, parent) {
    m_wDialogOptions |= kDialogNoWindowless;
}

long CColorEditDialog::Number(int id) const { return CItemProxy<CQNEditValueProxy>(m_hWnd, id).GetValue(); }

void CColorEditDialog::SetNumber(int id, long value) {
    CItemProxy<CQNEditValueProxy> edit(m_hWnd, id);
    if (edit.GetValue() != value)
        edit.SetValue(value);
}

// Gives both controls all three components, the field first. The bar is then painted at once
// instead of waiting for the next paint message.
void CColorEditDialog::SetHsvControls(int hue, int saturation, int value) {
    for (int id : {kField, kBar}) {
        CItemProxy<CColorControlProxy> control(m_hWnd, id);
        control.SetShortProp1(static_cast<short>(hue));
        control.SetShortProp2(static_cast<short>(saturation));
        control.SetShortProp3(static_cast<short>(value));
    }
    ::UpdateWindow(::GetDlgItem(m_hWnd, kBar));
}

void CColorEditDialog::FillRgb(COLORREF colour) {
    SetNumber(kRed, GetRValue(colour));
    SetNumber(kGreen, GetGValue(colour));
    SetNumber(kBlue, GetBValue(colour));
}

BOOL CColorEditDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    // The packed value holds hue from bit 16 up, saturation in bits 8 to 15 and value in the low
    // byte. For example 0x78FF80 splits into hue 120, saturation 255 and value 128. Hue has the
    // top place because it can exceed 255 and would not fit a byte.
    const long packed = CColorControlProxy::PackRgbToHsv(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
    const int hue = packed >> 16, saturation = (packed >> 8) & 0xFF, value = packed & 0xFF;
    SetNumber(kHue, hue);
    SetNumber(kSaturation, saturation);
    SetNumber(kValue, value);
    // The field takes the RGB colour itself, while the bar is given the three components already
    // unpacked above.
    CItemProxy<CColorControlProxy>(m_hWnd, kField).SetEditColor(m_color);
    {
        CItemProxy<CColorControlProxy> bar(m_hWnd, kBar);
        bar.SetShortProp1(static_cast<short>(hue));
        bar.SetShortProp2(static_cast<short>(saturation));
        bar.SetShortProp3(static_cast<short>(value));
        bar.Invalidate();
    }
    FillRgb(m_color);
    // A square below the field, as far above the dialog's bottom as the
    // field lies below its top.
    const RECT field = ItemRect(m_hWnd, kField);
    const RECT red = ItemRect(m_hWnd, kRed);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // With field.top 10, client.bottom 300 and red.top 200, bottom is 290 and side is 90, so the
    // sample covers 200 to 290 downwards and 90 pixels to the right from the field's left edge.
    const LONG bottom = client.bottom - field.top;
    const LONG side = bottom - red.top;
    m_sample.Create(this, {field.left, red.top, field.left + side, bottom}, m_color);
    return TRUE;
}

// Takes only framework control events that carry a record; the rest goes to the base class. An
// event of one of the eight listed controls counts as handled even when its dispatch id is not the
// one acted on.
BOOL CColorEditDialog::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code != FW_CN_EVENT || !extra)
        return CQxDialog::OnCmdMsg(id, code, extra, info);
    auto* event = static_cast<CFwControlEvent*>(extra);
    const bool hsvChange = event->m_dispid == CHsvControl::kEventHsvChange;
    switch (id) {
    case kField:
        if (hsvChange)
            OnFieldChange();
        break;
    case kBar:
        if (hsvChange)
            OnBarChange();
        break;
    case kHue:
    case kSaturation:
    case kValue:
        if (event->m_dispid == kValueEditChanged)
            OnHsvTyped();
        break;
    case kRed:
    case kGreen:
    case kBlue:
        if (event->m_dispid == kValueEditChanged)
            OnRgbTyped();
        break;
    default: return CQxDialog::OnCmdMsg(id, code, extra, info);
    }
    event->m_result = TRUE;
    return TRUE;
}

void CColorEditDialog::OnFieldChange() {
    auto* field = dynamic_cast<CHsvControl*>(CQxCustomControl::FromHandle(::GetDlgItem(m_hWnd, kField)));
    if (!field)
        return;
    // A copy of the field's components, so the writes to the bar below cannot alter what goes into
    // the number edits afterwards.
    const qn::color::HsvRecord hsv = field->Hsv();
    {
        CItemProxy<CColorControlProxy> bar(m_hWnd, kBar);
        bar.SetShortProp1(hsv.hue);
        bar.SetShortProp2(hsv.saturation);
        bar.SetShortProp3(hsv.value);
        ::UpdateWindow(bar.m_hWnd);
    }
    SetNumber(kHue, hsv.hue);
    SetNumber(kSaturation, hsv.saturation);
}

// Only the value goes back to the field, because hue and saturation are the field's own to choose.
// The sample takes the bar's full colour.
void CColorEditDialog::OnBarChange() {
    auto* bar = dynamic_cast<CHsvControl*>(CQxCustomControl::FromHandle(::GetDlgItem(m_hWnd, kBar)));
    if (!bar)
        return;
    CItemProxy<CColorControlProxy>(m_hWnd, kField).SetShortProp3(bar->Hsv().value);
    SetNumber(kValue, bar->Hsv().value);
    // While typed RGB numbers are being passed on, the edits are left alone: RGB turned into whole
    // HSV numbers and back can come out slightly different and would overwrite what the user
    // typed.
    if (!m_fromRgb)
        FillRgb(bar->Color());
    m_sample.SetColour(bar->Color());
}

// Limits the three typed numbers, derives the RGB colour from them and writes both sets back. The
// limited numbers are written too, so the edits show the values the colour was computed from;
// SetNumber leaves an edit alone if it already agrees.
void CColorEditDialog::OnHsvTyped() {
    const int hue = ClampByDigits(Number(kHue), 360);
    const int saturation = ClampByDigits(Number(kSaturation), 256);
    const int value = ClampByDigits(Number(kValue), 256);
    const COLORREF colour = CColorControlProxy::HsvValuesToRgb(static_cast<short>(hue), static_cast<short>(saturation),
                                                               static_cast<short>(value));
    SetNumber(kHue, hue);
    SetNumber(kSaturation, saturation);
    SetNumber(kValue, value);
    FillRgb(colour);
    SetHsvControls(hue, saturation, value);
    m_sample.SetColour(colour);
}

// The reverse of OnHsvTyped: HSV is derived from the limited RGB numbers, unpacked as in
// OnInitDialog, and all six edits are brought up to date before the field and bar.
void CColorEditDialog::OnRgbTyped() {
    const int red = ClampByDigits(Number(kRed), 256);
    const int green = ClampByDigits(Number(kGreen), 256);
    const int blue = ClampByDigits(Number(kBlue), 256);
    const long packed = CColorControlProxy::PackRgbToHsv(static_cast<BYTE>(red), static_cast<BYTE>(green),
                                                         static_cast<BYTE>(blue));
    const int hue = packed >> 16, saturation = (packed >> 8) & 0xFF, value = packed & 0xFF;
    SetNumber(kHue, hue);
    SetNumber(kSaturation, saturation);
    SetNumber(kValue, value);
    SetNumber(kRed, red);
    SetNumber(kGreen, green);
    SetNumber(kBlue, blue);
    // Set only around the control update, so a bar change handled during it skips FillRgb in
    // OnBarChange. It must be cleared afterwards, or later moves of the bar would no longer reach
    // the RGB edits.
    m_fromRgb = true;
    SetHsvControls(hue, saturation, value);
    m_fromRgb = false;
    // Comes after the control update because OnBarChange also writes the sample, with the bar's
    // converted colour. Writing last leaves the exact typed RGB there for OnOK to return.
    m_sample.SetColour(RGB(red, green, blue));
}

void CColorEditDialog::OnOK() {
    // Copied before the base class ends the dialog, so Color() gives the caller the accepted
    // colour; without OK it still gives the one passed in.
    m_color = m_sample.Colour();
    CQxDialog::OnOK();
}
