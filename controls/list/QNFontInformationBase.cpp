/*
 * Fills a list or combo box with font names, draws each in its own face and keeps the 1-based
 * index that change events report. AddFonts and AddName append rows whose item data holds the type
 * bits, and DrawItem reads those bits back to pick a glyph. SetCurrentIndex handles a change made
 * by code and SelectionChanged one made in the control; both report through FireChange.
 * SelectionChanged finds a change by comparing the control's selection with m_nCurrent, so code
 * that moves the selection has to update m_nCurrent too.
 */
#include "controls/list/QNFontInformationBase.h"
#include "uilib/controls/DispatchParams.h"

#include "controls/list/ListMessages.h"
#include "controls/list/StylePainter.h"
#include "framework/FwPropExchange.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/QxFontList.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQNFontInformationBase, CQNStyleControl)

namespace {
constexpr UINT kPrinterGlyph = 32000, kTrueTypeGlyph = 32001;
constexpr int kGlyphSize = 11;

// Loaded without LR_SHARED, so the bitmap belongs to the caller and needs DeleteObject.
HBITMAP LoadGlyph(UINT id) {
    LPCSTR name = MAKEINTRESOURCEA(id);
    HMODULE module = FindResourceModule(name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    return static_cast<HBITMAP>(::LoadImageA(module, name, IMAGE_BITMAP, 0, 0, 0));
}

// The row's name in its own face at the control's height; null when the face
// cannot show letters (a symbol font) and the control's font draws it.
HFONT FaceFont(HDC dc, HFONT controlFont, const std::wstring& face) {
    LOGFONTW base{};
    if (!controlFont || !::GetObjectW(controlFont, sizeof(base), &base))
        return nullptr;
    LOGFONTW own = base;
    // With the control font's own charset the font mapper could prefer another face that supports
    // it, so the charset is left open and the name decides.
    own.lfCharSet = DEFAULT_CHARSET;
    // Cuts the name to 31 characters plus the terminator, the most lfFaceName holds.
    lstrcpynW(own.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT font = ::CreateFontIndirectW(&own);
    if (!font)
        return nullptr;
    HGDIOBJ old = ::SelectObject(dc, font);
    // GetTextCharset answers for the font selected in the DC, so the new font has to be selected
    // first, and put back before it can be deleted.
    int charset = ::GetTextCharset(dc);
    ::SelectObject(dc, old);
    if (charset == SYMBOL_CHARSET) {
        ::DeleteObject(font);
        return nullptr;
    }
    // The caller deletes this font once it is out of the DC.
    return font;
}
}  // namespace

CQNFontInformationBase::~CQNFontInformationBase() {
    for (HBITMAP glyph : m_glyphs)
        if (glyph)
            ::DeleteObject(glyph);
}

bool CQNFontInformationBase::AddFonts(const CQxFontList& fonts) {
    if (fonts.GetCount() == 0)
        return false;
    // The font list counts from 1, unlike the rows.
    for (int i = 1; i <= fonts.GetCount(); ++i) {
        std::wstring name;
        fonts.GetName(i, name);
        // Only the same name is a duplicate: a face whose name begins a
        // longer one ("游明朝", "游明朝 Demibold") keeps its row.
        if (FindRow(name, -1, true) >= 0)
            continue;
        // A failure stops the loop, but the rows added before it stay.
        if (AddRow(name.c_str(), static_cast<LPARAM>(fonts.GetValue(i))) < 0)
            return false;
        ++m_nNames;
        OnNameAdded(name);
    }
    return true;
}

bool CQNFontInformationBase::AddName(const std::wstring& name) {
    // Item data 0 has no type bits, so DrawGlyph draws nothing for such a row.
    if (AddRow(name.c_str(), 0) < 0)
        return false;
    ++m_nNames;
    OnNameAdded(name);
    return true;
}

void CQNFontInformationBase::Reset() {
    ResetRows();
    m_nNames = 0;
    m_nCurrent = 0;
}

std::wstring CQNFontInformationBase::SelectedText() const {
    int row = CurSel();
    return row < 0 ? std::wstring() : RowText(row);
}

// Fires no event. A match at row 4 gives 5; no match gives -1 + 1 = 0 and leaves the control's
// selection as it was.
int CQNFontInformationBase::SelectText(const std::wstring& text) {
    int row = FindRowPrefix(text);
    if (row >= 0)
        SetCurSel(row);
    m_nCurrent = row + 1;
    return m_nCurrent;
}

void CQNFontInformationBase::FireChange(int index, const std::wstring& name) {
    // The converted name is a temporary that lives until FireEvent returns, so its pointer is good
    // only during the call.
    m_xDispatch.FireEvent(1, kI4Text, static_cast<long>(index), WideToCp932(name).c_str());
}

void CQNFontInformationBase::SetCurrentIndex(long n) {
    if (n < -1 || n == CurSel() + 1)
        return;
    // Stored before the event so that a later SelectionChanged for the same row stays silent. For
    // n = 3 this selects row 2 and reports 3; 0 clears the selection and reports an empty name.
    m_nCurrent = static_cast<int>(n);
    SetCurSel(static_cast<int>(n) - 1);
    std::wstring text = n < 1 ? std::wstring() : RowText(static_cast<int>(n) - 1);
    ShowCurrentText(text);
    FireChange(m_nCurrent, text);
}

void CQNFontInformationBase::SelectionChanged() {
    int index = CurSel() + 1;
    if (index == m_nCurrent)
        return;
    m_nCurrent = index;
    FireChange(index, index > 0 ? RowText(index - 1) : std::wstring());
}

HRESULT CQNFontInformationBase::GetProperty(DISPID id, VARTYPE type, void* value) {
    if (id != kDispCurrentIndex)
        return CQNStyleControl::GetProperty(id, type, value);
    StoreLong(value, CurSel() + 1);
    return S_OK;
}

HRESULT CQNFontInformationBase::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (id != kDispCurrentIndex)
        return CQNStyleControl::PutProperty(id, type, args);
    // The argument is read as a long, so the caller has to pass exactly that type.
    SetCurrentIndex(va_arg(args, long));
    return S_OK;
}

void CQNFontInformationBase::DrawGlyph(HDC dc, const RECT& row, LPARAM typeBits) {
    // TrueType wins when both bits are set: 6 gives slot 1, 2 gives slot 0, and 1 gives -1, which
    // draws nothing.
    int which = (typeBits & 4) ? 1 : (typeBits & 2) ? 0 : -1;
    if (which < 0)
        return;
    // Each glyph is loaded when first needed and kept until the destructor; a failed load is tried
    // again at the next draw.
    if (!m_glyphs[which])
        m_glyphs[which] = LoadGlyph(which ? kTrueTypeGlyph : kPrinterGlyph);
    HDC source = ::CreateCompatibleDC(dc);
    if (!source || !m_glyphs[which]) {
        if (source)
            ::DeleteDC(source);
        return;
    }
    HGDIOBJ old = ::SelectObject(source, m_glyphs[which]);
    int h = row.bottom - row.top;
    // The mask lets the row show through, then the picture goes on top.
    if (h >= kGlyphSize) {
        // The bitmap holds the mask in its left 11 columns and the picture in the next 11. In a
        // row 20 high the glyph starts 10 - 5 = 5 pixels in.
        int x = row.left + h / 2 - 5, y = row.top + h / 2 - 5;
        ::BitBlt(dc, x, y, kGlyphSize, kGlyphSize, source, 0, 0, SRCAND);
        ::BitBlt(dc, x, y, kGlyphSize, kGlyphSize, source, kGlyphSize, 0, SRCPAINT);
    } else {
        ::StretchBlt(dc, row.left, row.top, h, h, source, 0, 0, kGlyphSize, kGlyphSize, SRCAND);
        ::StretchBlt(dc, row.left, row.top, h, h, source, kGlyphSize, 0, kGlyphSize, kGlyphSize, SRCPAINT);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

void CQNFontInformationBase::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    COLORREF background, foreground;
    // Tested before the selection, so a disabled control shows its selected row greyed and not
    // highlighted.
    if (!m_xDispatch.GetEnabled()) {
        background = ::GetSysColor(m_bSelect && !m_bOldPlatform ? COLOR_BTNFACE : COLOR_WINDOW);
        foreground = ::GetSysColor(COLOR_GRAYTEXT);
    } else if (item.itemState & ODS_SELECTED) {
        background = ::GetSysColor(COLOR_HIGHLIGHT);
        foreground = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        // The combo reads this later to tell which way the highlight was moving.
        m_nHot = static_cast<int>(item.itemID);
    } else {
        background = ::GetSysColor(COLOR_WINDOW);
        foreground = ::GetSysColor(COLOR_WINDOWTEXT);
    }
    StylePainter::FillSolid(dc, row, background);
    int h = row.bottom - row.top;
    // An itemID of -1 means there is no item, as in an empty list or a field with no selection, so
    // there is no name to fetch.
    if (item.itemID != static_cast<UINT>(-1)) {
        std::wstring name = RowText(static_cast<int>(item.itemID));
        auto controlFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        HFONT face = FaceFont(dc, controlFont, name);
        // WM_GETFONT returns null for a window that was given no font, hence the stock font as the
        // last choice.
        HGDIOBJ oldFont = ::SelectObject(dc, face ? face : controlFont ? controlFont : ::GetStockObject(DEFAULT_GUI_FONT));
        UINT oldAlign = ::SetTextAlign(dc, TA_LEFT | TA_TOP);
        int oldMode = ::SetBkMode(dc, TRANSPARENT);
        COLORREF oldText = ::SetTextColor(dc, foreground);
        // The first h pixels are the glyph's square: in a row 16 high the name starts at left +
        // 16.
        RECT text = {row.left + h, row.top, row.right, row.bottom};
        ::DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
        ::SetTextColor(dc, oldText);
        ::SetBkMode(dc, oldMode);
        ::SetTextAlign(dc, oldAlign);
        ::SelectObject(dc, oldFont);
        // Only a font made for this row is deleted, and only after the old one is back in the DC.
        if (face)
            ::DeleteObject(face);
    }
    DrawGlyph(dc, row, static_cast<LPARAM>(item.itemData));
    if ((item.itemState & ODS_FOCUS) && WantsFocusRect(item))
        DrawFocus(dc, row);
}

void CQNFontInformationBase::LoadLegacyProperties(CFwPropExchange* px, DWORD version) {
    // Derived classes pass their own version number, which is exchanged ahead of the properties.
    px->ExchangeVersion(version, version, TRUE);
    CQNStyleControl::LoadProperties(px);
}
