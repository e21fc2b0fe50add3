#include "filer/CompactPath.h"

#include "filer/core/ShortenedText.h"
#include "misc/win/WideText.h"

namespace filer {
namespace {

using qn::misc::ToU16;
using qn::misc::ToWide;

// Measures texts in one font on a screen DC, for as long as it lives.
class FontMeasure {
public:
    explicit FontMeasure(HFONT font) : m_dc(GetDC(nullptr)), m_old(SelectObject(m_dc, font)) {}
    ~FontMeasure()
    {
        SelectObject(m_dc, m_old);
        ReleaseDC(nullptr, m_dc);
    }
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    int operator()(std::u16string_view text) const
    {
        SIZE size{};
        GetTextExtentPoint32W(m_dc, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &size);
        return size.cx;
    }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// The font the shortening of a window-less text measures with; made once.
HFONT ScreenTextFont()
{
    static HFONT font = [] {
        if (HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT))
            return static_cast<HFONT>(stock);
        HDC dc = GetDC(nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(lf.lfFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
        ReleaseDC(nullptr, dc);
        HFONT made = CreateFontIndirectW(&lf);
        return made ? made : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }();
    return font;
}

TextMeasure Measure(const FontMeasure& font)
{
    return [&font](std::u16string_view text) { return font(text); };
}

}  // namespace

std::wstring CompactPath(HWND window, const std::wstring& path, int width)
{
    const FontMeasure font(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    return ToWide(filer::CompactPath(ToU16(path), width, Measure(font)));
}

int TextWidth(const std::wstring& text)
{
    const FontMeasure font(ScreenTextFont());
    return font(ToU16(text));
}

std::wstring ShortenText(const std::wstring& text, int limit)
{
    const FontMeasure font(ScreenTextFont());
    return ToWide(filer::ShortenText(ToU16(text), limit, Measure(font)));
}

std::wstring CompactPath(const std::wstring& path, int limit)
{
    const FontMeasure font(ScreenTextFont());
    return ToWide(filer::CompactPath(ToU16(path), limit, Measure(font)));
}

std::wstring CompactQuoted(const std::wstring& text, int limit)
{
    // A text without separators is shortened as plain text by CompactPath.
    return L"'" + DoubleAmpersands(CompactPath(text, limit)) + L"'";
}

}  // namespace filer
