/*
 * Drawing and property helpers shared by the select controls. Both face painters fill the
 * background first, choose their colours by whether the window is enabled, and put the font and
 * background mode of the DC back afterwards. The popup helpers map a small index to one getter or
 * setter, and loading runs through that pair.
 */
#include "controls/color/SelectFaces.h"

#include "controls/color/ColorDrawing.h"
#include "controls/dialog/dropdown/QNSelectPopup.h"
#include "framework/FwPropExchange.h"

namespace qn::color {
namespace {

// A null window counts as enabled.
bool Disabled(HWND window) { return window && !::IsWindowEnabled(window); }

void FillFace(HWND window, HDC dc, const RECT& rect)
{
    ::FillRect(dc, &rect, ::GetSysColorBrush(Disabled(window) ? COLOR_BTNFACE : COLOR_WINDOW));
}

}  // namespace

std::wstring ColourName(COLORREF colour)
{
    return L"赤=" + std::to_wstring(GetRValue(colour)) + L",緑=" + std::to_wstring(GetGValue(colour)) + L",青=" +
           std::to_wstring(GetBValue(colour));
}

std::wstring GradationName(long number) { return L"グラデーション" + std::to_wstring(number); }

std::wstring HatchingName(long id)
{
    constexpr long kStock = 90;
    // User patterns restart at 1: id 90 is stock pattern 90, id 91 is user pattern 1.
    return id > kStock ? L"ユーザー塗りつぶしパターン" + std::to_wstring(id - kStock)
                       : L"ストック塗りつぶしパターン" + std::to_wstring(id);
}

void DrawTextFace(HWND window, HDC dc, const RECT& rect, const std::wstring& text)
{
    if (::IsRectEmpty(&rect))
        return;
    FillFace(window, dc, rect);
    HWND parent = ::GetParent(window);
    // The font belongs to the parent, so it is selected but not deleted here. Without a parent or
    // a font the DC keeps its current one.
    HFONT font = parent ? reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0)) : nullptr;
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    ::SetTextColor(dc, ::GetSysColor(Disabled(window) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    RECT r = rect;
    r.left += 1;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetBkMode(dc, mode);
    if (old)
        ::SelectObject(dc, old);
}

void DrawQuestionFace(HWND window, HDC dc, const RECT& rect)
{
    if (::IsRectEmpty(&rect))
        return;
    FillFace(window, dc, rect);
    RECT inner = rect;
    ::InflateRect(&inner, -3, -3);
    // The box is inset by 3 pixels a side, so a face 6 pixels wide or high has no room for it and
    // stays a plain fill.
    if (::IsRectEmpty(&inner))
        return;
    LOGFONTW logFont{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(logFont), &logFont, 0);
    // The question mark uses the icon title font of the system, made bold.
    logFont.lfWeight = FW_BOLD;
    HFONT font = ::CreateFontIndirectW(&logFont);
    // The font is created for this call, so the old one must be selected back before it is
    // deleted.
    HGDIOBJ old = ::SelectObject(dc, font);
    const COLORREF colour = ::GetSysColor(Disabled(window) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    ::SetTextColor(dc, colour);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, L"?", 1, &inner, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    ::SetBkMode(dc, mode);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    FrameSolid(dc, inner, colour);
}

void DrawFaceFrame(HWND window, HDC dc, const RECT& rect, bool open)
{
    if (open || ::GetFocus() == window)
        ::FrameRect(dc, &rect, ::GetSysColorBrush(COLOR_HIGHLIGHT));
}

long PopupGeometry(CQNSelectPopup& popup, int which)
{
    switch (which) {
    case 0: return popup.VisibleRows();
    case 1: return popup.Columns();
    case 2: return popup.CellWidth();
    default: return popup.CellHeight();
    }
}

bool SetPopupGeometry(CQNSelectPopup& popup, int which, long value)
{
    // An index other than 0, 1 or 2 means the cell height, here as in PopupGeometry.
    const int v = static_cast<int>(value);
    switch (which) {
    case 0: return popup.SetVisibleRows(v);
    case 1: return popup.SetColumns(v);
    case 2: return popup.SetCellWidth(v);
    default: return popup.SetCellHeight(v);
    }
}

void LoadPopupGeometry(CFwPropExchange* px, CQNSelectPopup& popup)
{
    const char* names[4] = {"CellColumns", "CellLines", "CellWidth", "CellHeight"};
    // Pairs each name with its geometry index; columns are read before rows, hence 1 before 0.
    const int which[4] = {1, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        // The current geometry is the starting value, and the popup is left alone when the
        // property is not read.
        long value = PopupGeometry(popup, which[i]);
        if (px->ExchangeProp(names[i], VT_I4, &value))
            SetPopupGeometry(popup, which[i], value);
    }
}

bool LoadingVersion(CFwPropExchange* px, unsigned long expected)
{
    if (!px || !px->IsLoading())
        return false;
    // The version starts out as the expected one and is compared after the exchange has had its
    // chance to replace it. A null exchange or one that is saving never gets this far.
    DWORD version = expected;
    px->ExchangeVersion(version, expected, TRUE);
    return version == expected;
}

}  // namespace qn::color
