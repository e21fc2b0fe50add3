/*
 * Makes a list box whose items hold several lines of text, each item closed by a separator. Adding
 * an item measures its widest line for the horizontal scroll bar. MeasureItem reserves one line
 * more than the text has, and DrawItem, the focus rectangle and the click test all leave that
 * extra line to the separator. They share m_nLineHeight for this, and CountLines and GetLine must
 * agree on where lines end.
 */
#include "controls/dialog/windows/MultiLineListBox.h"

#include <algorithm>

FW_IMPLEMENT_DYNAMIC(CMultiLineListBox, CFwListBox)

namespace {

// The window font selected into a DC of the list, released with the object.
class ListDc {
public:
    // Without a window font the DC keeps its own, and m_old stays null so that nothing is put
    // back.
    explicit ListDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {
        auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
        m_old = font ? ::SelectObject(m_dc, font) : nullptr;
    }
    ~ListDc() {
        if (m_old)
            ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_window, m_dc);
    }
    ListDc(const ListDc&) = delete;
    ListDc& operator=(const ListDc&) = delete;
    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

DWORD CMultiLineListBox::ForcedStyle(DWORD style) {
    // Sorting would place added items elsewhere than at the end, and a list has either fixed or
    // variable heights. LBS_HASSTRINGS makes it keep the text that ItemText reads. Applying this
    // twice changes nothing, so WindowProc can compare the result with the present style.
    return (style & ~(LBS_SORT | LBS_OWNERDRAWFIXED)) | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_VSCROLL |
           WS_HSCROLL;
}

BOOL CMultiLineListBox::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style = ForcedStyle(cs.style);
    return CFwListBox::PreCreateWindow(cs);
}

int CMultiLineListBox::CountLines(const std::wstring& text) {
    int lines = 1;
    // A feed at the very end opens no further line, so two lines that both end in a feed count 2;
    // an empty text still counts 1.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == L'\n' && i + 1 < text.size())
            ++lines;
    return lines;
}

// Positions count from 1 so that 0 can mean the end. For ab, CR, LF, cd, position 1 yields ab and
// returns 5, position 5 yields cd and returns 7, and 7 is past the 6 characters, so the next call
// returns 0 with an empty line.
size_t CMultiLineListBox::GetLine(size_t position, const std::wstring& text, std::wstring& line) {
    line.clear();
    if (position == 0 || position > text.size())
        return 0;
    size_t start = position - 1;
    size_t feed = text.find(L'\n', start);
    size_t end = feed == std::wstring::npos ? text.size() : feed + 1;
    line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
        line.pop_back();
    return end + 1;
}

void CMultiLineListBox::MeasureLines(const wchar_t* text) {
    if (!text)
        return;
    std::wstring all(text);
    ListDc dc(m_hWnd);
    std::wstring line;
    for (size_t position = 1; (position = GetLine(position, all, line)) != 0;) {
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        // The extent only grows as items come in; ResetContent takes it back to 0.
        m_nHorzExtent = std::max(m_nHorzExtent, static_cast<int>(size.cx));
        ::SendMessageW(m_hWnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(m_nHorzExtent), 0);
    }
}

int CMultiLineListBox::AddString(const wchar_t* text) {
    MeasureLines(text);
    return static_cast<int>(::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CMultiLineListBox::InsertString(int index, const wchar_t* text) {
    MeasureLines(text);
    return static_cast<int>(
        ::SendMessageW(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

void CMultiLineListBox::ResetContent() {
    m_nHorzExtent = 0;
    ::SendMessageW(m_hWnd, LB_SETHORIZONTALEXTENT, 0, 0);
    ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0);
}

std::wstring CMultiLineListBox::ItemText(int index) const {
    LRESULT length = ::SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes, hence one character more,
    // cut off again below.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT got = ::SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void CMultiLineListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    std::wstring text = ItemText(static_cast<int>(item->itemID));
    TEXTMETRICW metrics = {};
    ListDc dc(m_hWnd);
    ::GetTextMetricsW(dc, &metrics);
    m_nLineHeight = metrics.tmHeight;
    // Three lines of 16 pixels take 64 with the separator's line. At that height the cap of 255
    // leaves room for 14 drawn lines.
    item->itemHeight = static_cast<UINT>(std::min(255, (CountLines(text) + 1) * static_cast<int>(metrics.tmHeight)));
}

void CMultiLineListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    // Windows passes -1 when the list is empty and there is no item to draw.
    if (item->itemID == static_cast<UINT>(-1))
        return;
    HDC dc = item->hDC;
    const RECT& rc = item->rcItem;
    if (m_nLineHeight <= 0) {
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(dc, &metrics);
        m_nLineHeight = metrics.tmHeight;
    }
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        bool selected = (item->itemState & ODS_SELECTED) != 0;
        COLORREF oldText = ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        COLORREF oldBack = ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        std::wstring text = ItemText(static_cast<int>(item->itemID));
        // Reverses MeasureItem: 64 / 16 - 1 gives 3 lines of text.
        int lines = (rc.bottom - rc.top) / m_nLineHeight - 1;
        std::wstring line;
        size_t position = 1;
        for (int i = 1; i <= lines; ++i) {
            // Once the text has run out, GetLine returns 0 and clears line, so the bands left over
            // are painted blank.
            position = GetLine(position, text, line);
            RECT band = {rc.left, rc.top + m_nLineHeight * (i - 1), rc.right, rc.top + m_nLineHeight * i};
            ::ExtTextOutW(dc, rc.left, band.top, ETO_OPAQUE, &band, line.c_str(), static_cast<UINT>(line.size()),
                          nullptr);
        }
        RECT rest = {rc.left, rc.top + m_nLineHeight * std::max(lines, 0), rc.right, rc.bottom};
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rest, nullptr, 0, nullptr);
        ::SetBkColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        int y = rc.bottom - m_nLineHeight / 2;
        RECT separator = {rc.left, y, rc.right, y + 1};
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &separator, nullptr, 0, nullptr);
        ::SetTextColor(dc, oldText);
        ::SetBkColor(dc, oldBack);
    }
    if (item->itemAction & ODA_FOCUS) {
        // DrawFocusRect inverts, so drawing the same rectangle again when the focus leaves removes
        // it.
        RECT focus = {rc.left, rc.top, rc.right, rc.bottom - m_nLineHeight};
        ::DrawFocusRect(dc, &focus);
        m_rcFocus = focus;
    }
    if (::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0) == LB_ERR)
        m_rcFocus.top = -1;
}

LRESULT CMultiLineListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        // Lists made from a template get the styles they need too.
        DWORD style = GetStyle();
        if (ForcedStyle(style) != style)
            ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(ForcedStyle(style)));
        return CFwListBox::WindowProc(msg, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A click on an item's separator line selects nothing.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // The high word is 0 for a point within the client area, and the low word is the nearest
        // item.
        LRESULT hit = ::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, lParam);
        RECT rc = {};
        if (!HIWORD(hit) && ::SendMessageW(m_hWnd, LB_GETITEMRECT, LOWORD(hit), reinterpret_cast<LPARAM>(&rc)) !=
                                LB_ERR &&
            pt.y >= rc.bottom - m_nLineHeight)
            return 0;
        return CFwListBox::WindowProc(msg, wParam, lParam);
    }
    case WM_MOUSEMOVE:
        // Kept from the base class, so that moving with the button held does not drag the
        // selection along.
        return 0;
    default:
        return CFwListBox::WindowProc(msg, wParam, lParam);
    }
}
