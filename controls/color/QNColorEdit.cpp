/*
 * Shows hue across and saturation down as one field and turns a pointer position into both. The
 * picture is built at the first paint with a usable size and kept as a bitmap, which later draws
 * stretch to the present field. The marker is hidden during a drag and drawn again at the release.
 * Colours also come in through SetColor and as labelled text through PutValueText.
 */
#include "controls/color/QNColorEdit.h"

#include <array>

#include "controls/color/ColorDrawing.h"
#include "controls/color/core/HsvGeometry.h"

using qn::color::HsvFieldGeometry;
using qn::color::HsvRecord;

FW_IMPLEMENT_DYNAMIC(CQNColorEdit, CHsvControl)

namespace {

constexpr std::u16string_view kHueLabel = u"色合い";
constexpr std::u16string_view kSaturationLabel = u"鮮やかさ";

// Copying unit by unit is enough, since wchar_t holds UTF-16 on Windows.
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

HsvFieldGeometry FieldOf(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return HsvFieldGeometry(client.right, client.bottom);
}

}  // namespace

CQNColorEdit::CQNColorEdit() : CHsvControl(HsvRecord{0, 0, 255}) {}

CQNColorEdit::~CQNColorEdit() {
    if (m_image)
        ::DeleteObject(m_image);
}

bool CQNColorEdit::SetColor(COLORREF color) {
    // An RGB COLORREF has a zero top byte; palette forms and CLR_INVALID do not, and they are
    // refused before anything changes.
    if (color & 0xFF000000)
        return false;
    qn::color::RgbToHsv(color, HsvRecordRef());
    // Several HSV records can share one RGB colour, such as every hue at saturation 0. The event
    // therefore depends on the RGB colour alone, while the repaint below runs in either case, as
    // the marker may have moved.
    if (color != Color()) {
        SetColorQuietly(color);
        RaiseHsvChange();
    }
    if (m_hWnd)
        Repaint();
    return true;
}

void CQNColorEdit::TakePoint(POINT p) {
    const HsvFieldGeometry field = FieldOf(m_hWnd);
    HsvRecord fromColour;
    // The point gives only hue and saturation; the value is worked out again from the RGB colour,
    // not read from the stored record.
    qn::color::RgbToHsv(Color(), fromColour);
    TakeHsv({static_cast<std::int16_t>(field.HueAt(p.x)), static_cast<std::int16_t>(field.SaturationAt(p.y)),
             fromColour.value});
}

void CQNColorEdit::OnButtonDown(POINT p) {
    const HsvFieldGeometry field = FieldOf(m_hWnd);
    if (!field.Accepts(p.x, p.y))
        return;
    ConfineCursor(qn::color::ToRect(field.Inner()));
    TakePoint(p);
    // This wipes the marker at once; from SetDragging on, Paint leaves it out as well.
    Redraw(false);
    SetDragging(true);
    RaiseIfChanged();
}

void CQNColorEdit::OnMove(POINT p) {
    if (!FieldOf(m_hWnd).Accepts(p.x, p.y))
        return;
    // Nothing is drawn during the moves: the marker is hidden, and the picture does not depend on
    // the chosen colour.
    TakePoint(p);
    RaiseIfChanged();
}

void CQNColorEdit::OnButtonUp(POINT p) {
    if (FieldOf(m_hWnd).Accepts(p.x, p.y)) {
        // The place is taken without an event: the moves told it already.
        TakePoint(p);
        ::ClipCursor(nullptr);
    }
    SetDragging(false);
    Redraw(true);
}

void CQNColorEdit::Redraw(bool marker) {
    HDC dc = ::GetDC(m_hWnd);
    DrawField(dc, marker);
    ::ReleaseDC(m_hWnd, dc);
}

void CQNColorEdit::BuildImage(HDC dc) {
    const HsvFieldGeometry field = FieldOf(m_hWnd);
    // DrawField stretches to the same width and height plus 1, so at an unchanged size the picture
    // is copied pixel for pixel.
    m_imageSize = {field.Width() + 1, field.Height() + 1};
    // The image stays null for an empty field; DrawField then draws nothing, and the next Paint
    // tries again.
    if (m_imageSize.cx <= 0 || m_imageSize.cy <= 0)
        return;
    // Made from dc and not from the memory DC, which starts with a monochrome bitmap and would
    // give another one.
    m_image = ::CreateCompatibleBitmap(dc, m_imageSize.cx, m_imageSize.cy);
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, m_image);
    for (int k = 0; k < 32; ++k) {
        // The columns run through the hues 0 to 352 in steps of 8, the rows through the
        // saturations 255 to 7. The value falls along with them: 127 + 128 = 255 in the top row, 3
        // + 128 = 131 in the bottom one.
        const int n = 255 - 8 * k;
        for (int j = 0; j < 45; ++j) {
            const COLORREF colour = qn::color::HsvValuesToRgb(static_cast<std::int16_t>(8 * j),
                                                              static_cast<std::int16_t>(n),
                                                              static_cast<std::int16_t>(n / 2 + 128));
            const RECT cell = qn::color::ToRect(field.PictureCell(j, k));
            HBRUSH brush = ::CreateSolidBrush(colour);
            ::FillRect(memory, &cell, brush);
            ::DeleteObject(brush);
        }
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void CQNColorEdit::DrawField(HDC dc, bool marker) {
    if (!m_image)
        return;
    const HsvFieldGeometry field = FieldOf(m_hWnd);
    const RECT inner = qn::color::ToRect(field.Inner());
    // The clip keeps the arms of a marker near the edge off the frame. RestoreDC at the end takes
    // back both the clip and the stretch mode.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right + 1, inner.bottom + 1);
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, m_image);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, inner.left, inner.top, field.Width() + 1, field.Height() + 1, memory, 0, 0, m_imageSize.cx,
                 m_imageSize.cy, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    if (marker) {
        const int x = field.MarkerX(Hsv().hue), y = field.MarkerY(Hsv().saturation);
        HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        // Four strokes leave the middle open, so the chosen spot stays visible: at x = 100 the
        // side arms go from 92 towards 96 and from 108 towards 104.
        for (const auto [x1, y1, x2, y2] : {std::array{x - 8, y, x - 4, y}, std::array{x + 8, y, x + 4, y},
                                            std::array{x, y - 8, x, y - 4}, std::array{x, y + 8, x, y + 4}}) {
            ::MoveToEx(dc, x1, y1, nullptr);
            ::LineTo(dc, x2, y2);
        }
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    ::RestoreDC(dc, saved);
}

void CQNColorEdit::Paint(HDC dc) {
    // The image must exist before DrawField, which skips all drawing without it.
    if (!m_image)
        BuildImage(dc);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawHsvFrame(dc, client, true);
    DrawField(dc, !IsDragging());
}

std::wstring CQNColorEdit::ValueText() const {
    // Hue 120 and saturation 200 read "色合い=120,鮮やかさ=200", with the same labels PutValueText hands
    // to the parser.
    return Wide(kHueLabel) + L"=" + std::to_wstring(Hsv().hue) + L"," + Wide(kSaturationLabel) + L"=" +
           std::to_wstring(Hsv().saturation);
}

HRESULT CQNColorEdit::PutValueText(const std::wstring& text) {
    const std::u16string wide(text.begin(), text.end());
    const qn::color::HsvTextInput input = qn::color::ParseHsvText(wide, kHueLabel, kSaturationLabel);
    if (!input.valid)
        return E_INVALIDARG;
    // Either part may be absent and then keeps its present value. Each one goes through PutHsv by
    // itself, so a text that changes both raises two events.
    if (input.hue)
        PutHsv(kHue, *input.hue);
    if (input.saturation)
        PutHsv(kSaturation, *input.saturation);
    return S_OK;
}
