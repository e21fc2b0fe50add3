/*
 * Puts a window around a text core: it measures and draws the text, places the caret, runs the
 * scroll bars and turns keys, mouse, clipboard and input method into calls on m_core. Edits and
 * caret moves end in AfterEdit, which scrolls to the caret, updates the bars, repaints and moves
 * the caret, and whose result tells the host whether the text changed. m_scrollX (zero or
 * negative, in pixels) and m_firstLine (in lines) hold the view that drawing, hit testing and
 * caret placement share. Layout goes from font to text rectangle to wrapping to scroll ranges, so
 * a change of font, border or bars runs Resize again.
 */
#include "controls/dialog/text/QxEditEngine.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include <uxtheme.h>
#include <vssym32.h>

#include "ime/win/ImeLibrary.h"
#include "text/win/TextDrawing.h"
#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/SystemHelpers.h"

namespace {

// Both conversions only reinterpret the units, which works because wchar_t is 16 bits wide on
// Windows.
std::u16string_view U16(const wchar_t* text, size_t n) { return {reinterpret_cast<const char16_t*>(text), n}; }
std::wstring W(std::u16string_view text) { return {reinterpret_cast<const wchar_t*>(text.data()), text.size()}; }

// Widths by character for the font in use: measuring on a screen DC once per
// distinct character keeps long texts quick.
struct WidthCache {
    // Kept beside the widths it belongs to. Remeasure makes a fresh cache for each font, so widths
    // of two fonts never mix.
    HFONT font = nullptr;
    std::unordered_map<std::u16string, int> widths;
};

// Style 1 draws two nested lines on each side and style 2 a single one, hence 2 and 1 pixels.
int BorderInset(int style) { return style == 1 ? 2 : style == 2 ? 1 : 0; }

// The clipboard must already be open. bytes has to include the terminating zero. Once
// SetClipboardData succeeds the system owns the block and it must not be freed here; only after a
// failure is it still ours.
bool PutClipboardText(HWND owner, UINT format, const void* data, size_t bytes) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block)
        return false;
    void* p = ::GlobalLock(block);
    memcpy(p, data, bytes);
    ::GlobalUnlock(block);
    (void)owner;
    if (!::SetClipboardData(format, block)) {
        ::GlobalFree(block);
        return false;
    }
    return true;
}

}  // namespace

CQxEditEngine::CQxEditEngine(HWND host) : m_host(host) {
    m_core.SetListener(this);
    Remeasure();
}

// The bars are children of the host and may have been destroyed along with it, hence the IsWindow
// test.
CQxEditEngine::~CQxEditEngine() {
    for (HWND bar : {m_vbar, m_hbar, m_sizeBox})
        if (bar && ::IsWindow(bar))
            ::DestroyWindow(bar);
}

// The font is only borrowed: nothing here deletes it, so it must outlive its use. Resize runs with
// the old size because line height and widths affect wrapping and scroll ranges.
void CQxEditEngine::SetFont(HFONT font) {
    m_font = font;
    Remeasure();
    Resize(m_size.cx, m_size.cy);
}

void CQxEditEngine::Remeasure() {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, m_font ? static_cast<HGDIOBJ>(m_font) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // If the metrics can't be read, 16 keeps the later divisions and page steps meaningful.
    m_lineHeight = tm.tmHeight > 0 ? tm.tmHeight : 16;
    m_maxCharWidth = tm.tmMaxCharWidth > 0 ? tm.tmMaxCharWidth : 16;
    m_core.SetLineHeight(m_lineHeight);
    auto cache = std::make_shared<WidthCache>();
    cache->font = m_font;
    // The core keeps this function and may call it outside painting, so it fetches a screen DC
    // when it needs one. It holds the cache by shared_ptr, which therefore lives as long as the
    // function does.
    m_core.SetMeasure([cache](std::u16string_view ch) {
        // The key is a string because a character may be a surrogate pair of two units.
        std::u16string key(ch);
        auto found = cache->widths.find(key);
        if (found != cache->widths.end())
            return found->second;
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, cache->font ? static_cast<HGDIOBJ>(cache->font)
                                                     : ::GetStockObject(DEFAULT_GUI_FONT));
        int width = TexMeasureChar(dc, W(ch));
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        cache->widths.emplace(std::move(key), width);
        return width;
    });
}

// The steps depend on each other: the bars decide the text rectangle, its width decides the
// wrapping, and the wrapped lines decide the scroll ranges. Swapping them would leave ranges from
// the previous layout.
void CQxEditEngine::Resize(int cx, int cy) {
    m_size = {cx, cy};
    LayoutScrollBars();
    int width = m_textRect.right - m_textRect.left;
    // Lines wrap only in a multi-line text without a horizontal bar, and only if more than two of
    // the widest characters fit: with a widest character of 16, a width of 32 doesn't wrap and 33
    // does. A wrap width of 0 turns wrapping off.
    bool wraps = m_core.IsMultiLine() && !(m_scrollBars & 1) && width > 2 * m_maxCharWidth;
    m_core.SetWrapWidth(wraps ? width : 0);
    UpdateScrollBars();
    if (m_host)
        ScrollCaretIntoView();
}

bool CQxEditEngine::SetMultiLine(bool on) {
    if (!m_core.SetMultiLine(on))
        return false;
    Resize(m_size.cx, m_size.cy);
    return true;
}

// Bit 1 is the horizontal bar and bit 2 the vertical one, so 3 is both. Returns false when the
// mode is out of range or already set, and then nothing is laid out again.
bool CQxEditEngine::SetScrollBars(int mode) {
    if (mode < 0 || mode > 3 || mode == m_scrollBars)
        return false;
    m_scrollBars = mode;
    Resize(m_size.cx, m_size.cy);
    return true;
}

bool CQxEditEngine::SetBorderStyle(int style) {
    if (style < 0 || style > 2 || style == m_borderStyle)
        return false;
    m_borderStyle = style;
    Resize(m_size.cx, m_size.cy);
    return true;
}

// Changes the state and the bars but doesn't repaint; FollowHostEnabled adds the repaint for
// WM_ENABLE.
bool CQxEditEngine::SetEnabled(bool on) {
    if (on == m_enabled)
        return false;
    m_enabled = on;
    for (HWND bar : {m_vbar, m_hbar})
        if (bar)
            ::EnableScrollBar(bar, SB_CTL, on ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    return true;
}

void CQxEditEngine::FollowHostEnabled(bool on) {
    SetEnabled(on);
    if (m_host)
        ::InvalidateRect(m_host, nullptr, FALSE);
}

bool CQxEditEngine::SetReadOnly(bool on) {
    bool changed = m_core.SetReadOnly(on);
    if (changed)
        Invalidate();
    return changed;
}

bool CQxEditEngine::SetPasswordChar(wchar_t ch) {
    bool changed = m_core.SetPasswordChar(static_cast<char16_t>(ch));
    if (changed)
        Invalidate();
    return changed;
}

// ---- text ----

void CQxEditEngine::SetText(const wchar_t* text) {
    std::wstring copy = text ? text : L"";
    m_core.SetText(reinterpret_cast<const char16_t*>(copy.c_str()));
    // The view goes back to the start because the old offsets may lie beyond the end of the new
    // text.
    m_scrollX = 0;
    m_firstLine = 0;
    UpdateScrollBars();
    Invalidate();
    if (m_active)
        ShowCaretAt();
}

std::wstring CQxEditEngine::GetText() const { return W(m_core.Text()); }
std::wstring CQxEditEngine::GetSelectedText() const { return W(m_core.SelectedText()); }

// Passes changed through untouched, so callers can return it directly; pure caret moves pass
// false. Scrolling comes first, as both the bar positions and the caret point are worked out from
// m_scrollX and m_firstLine.
bool CQxEditEngine::AfterEdit(bool changed) {
    ScrollCaretIntoView();
    UpdateScrollBars();
    Invalidate();
    if (m_active)
        ShowCaretAt();
    return changed;
}

// Returns true only when the text changed, which among these keys only Delete can bring about. The
// host uses the result to decide on its change event.
bool CQxEditEngine::KeyDown(UINT vk) {
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_DELETE) {
        if (m_core.IsReadOnly())
            return false;
        return AfterEdit(m_core.DeleteKey());
    }
    if (vk == VK_PRIOR || vk == VK_NEXT) {
        if (!m_core.IsMultiLine())
            return false;
        int page = std::max(1, VisibleLines());
        int line = std::clamp(m_core.CaretLine() + (vk == VK_PRIOR ? -page : page), 0, m_core.LineCount() - 1);
        m_firstLine = std::clamp(m_firstLine + (vk == VK_PRIOR ? -page : page), 0, m_core.LineCount() - 1);
        m_core.MoveCaret(m_core.OffsetOf(line, m_core.CaretColumn()), shift);
        AfterEdit(false);
        return false;
    }
    if (m_core.IsReadOnly()) {
        // A read-only text only scrolls; Home goes back to the start.
        if (vk == VK_HOME) {
            m_core.MoveCaret(0, false);
            m_scrollX = 0;
            m_firstLine = 0;
        } else if (vk == VK_UP || vk == VK_DOWN) {
            VScroll(vk == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0);
        } else if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_END) {
            // Wrapped lines fit the width, so there is nothing to scroll sideways.
            if (!m_core.IsMultiLine() || m_core.WrapWidth() == 0)
                HScroll(vk == VK_LEFT ? (ctrl ? SB_LEFT : SB_LINELEFT) : (ctrl || vk == VK_END ? SB_RIGHT : SB_LINERIGHT),
                        0);
        }
        UpdateScrollBars();
        Invalidate();
        return false;
    }
    if (m_core.MoveKey(vk, shift, ctrl))
        AfterEdit(false);
    return false;
}

// Windows delivers a character outside the basic plane as two messages. U+20BB7 comes as D842,
// which is stored and returns false, and then DFB7, which returns true with both units in ch.
// Callers must do nothing on false.
bool CQxEditEngine::TakeUnit(UINT code, std::u16string* ch) {
    const auto unit = static_cast<char16_t>(code);
    if (IS_HIGH_SURROGATE(unit)) {
        m_highSurrogate = unit;  // the pair's second half follows
        return false;
    }
    ch->clear();
    if (IS_LOW_SURROGATE(unit)) {
        if (!m_highSurrogate)
            return false;  // half a pair is no character
        ch->push_back(m_highSurrogate);
    }
    // An ordinary unit after a stored first half drops that half, so it can't join a later
    // character.
    m_highSurrogate = 0;
    ch->push_back(unit);
    return true;
}

bool CQxEditEngine::Char(UINT code) {
    std::u16string ch;
    if (!TakeUnit(code, &ch))
        return false;
    // Ctrl+C is handled before the read-only test, so text can be copied from a read-only field.
    // The selection is cleared afterwards even if nothing was copied.
    if (code == 3) {
        Copy();
        m_core.ClearSelection();
        AfterEdit(false);
        return false;
    }
    if (m_core.IsReadOnly())
        return false;
    // WM_CHAR delivers Ctrl combinations as control codes: 22 is Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z,
    // beside 8 for Backspace and 13 for Enter.
    switch (code) {
    case 8:
        return AfterEdit(m_core.Backspace());
    case 13:
        return AfterEdit(m_core.NewLine());
    case 22:
        return Paste();
    case 24:
        return Cut();
    case 26:
        return Undo();
    default:
        break;
    }
    // Any outcome other than kTyped counts as no change, but the view is refreshed all the same.
    return AfterEdit(m_core.TypeChar(ch) == CQxEditCore::kTyped);
}

// Unlike Char, this gives control codes no special meaning: the unit or pair goes through
// InsertString like pasted text.
bool CQxEditEngine::ImeChar(UINT code) {
    std::u16string ch;
    if (m_core.IsReadOnly() || !TakeUnit(code, &ch))
        return false;
    return InsertString(reinterpret_cast<const wchar_t*>(ch.c_str()));
}

bool CQxEditEngine::InsertString(const wchar_t* text) {
    if (!text || m_core.IsReadOnly())
        return false;
    // The core may take fewer characters than offered. Only the number really inserted decides
    // whether the text counts as modified.
    int inserted = m_core.InsertFiltered(U16(text, wcslen(text)));
    if (inserted > 0)
        m_core.SetModify(true);
    return AfterEdit(inserted > 0);
}

bool CQxEditEngine::DeleteSelection() { return AfterEdit(m_core.DeleteSelection()); }

void CQxEditEngine::SelectAll() {
    m_core.SelectAll();
    AfterEdit(false);
}

bool CQxEditEngine::SetSel(int start, int end) {
    bool ok = m_core.SetSel(start, end);
    AfterEdit(false);
    return ok;
}

void CQxEditEngine::SetCaret(int line, int column) {
    m_core.MoveCaret(m_core.OffsetOf(line, column), false);
    AfterEdit(false);
}

// All refusals come before EmptyClipboard, so a failed copy keeps what the clipboard held. A
// password field never gives out its text.
bool CQxEditEngine::Copy() {
    if (!m_core.HasSelection() || m_core.PasswordChar() || !::OpenClipboard(m_host))
        return false;
    ::EmptyClipboard();
    std::wstring text = GetSelectedText();
    // The extra unit is the terminating zero that CF_UNICODETEXT requires. Success is judged by
    // this form alone; the 8-bit one below is an addition.
    bool ok = PutClipboardText(m_host, CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    // A length of -1 makes the count include the terminator, so the buffer can go to the clipboard
    // as it is.
    int bytes = ::WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
        std::vector<char> ansi(static_cast<size_t>(bytes));
        ::WideCharToMultiByte(932, 0, text.c_str(), -1, ansi.data(), bytes, nullptr, nullptr);
        PutClipboardText(m_host, CF_TEXT, ansi.data(), ansi.size());
    }
    ::CloseClipboard();
    return ok;
}

// The selection is deleted only after a successful copy, so text isn't lost when the clipboard is
// busy, and a password field can't be cut.
bool CQxEditEngine::Cut() {
    if (m_core.IsReadOnly() || !Copy())
        return false;
    return DeleteSelection();
}

bool CQxEditEngine::Paste() {
    if (m_core.IsReadOnly() || !::OpenClipboard(m_host))
        return false;
    std::wstring text;
    // The UTF-16 form first: the 8-bit one would turn 〜 into ～ and lose
    // whatever code page 932 lacks.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) {
            // The search for the end is limited to the block's size, because the data comes from
            // another program and may lack a terminator.
            text.assign(p, wcsnlen(p, ::GlobalSize(data) / sizeof(wchar_t)));
            ::GlobalUnlock(data);
        }
    } else if (HANDLE ansi = ::GetClipboardData(CF_TEXT)) {
        if (auto* p = static_cast<const char*>(::GlobalLock(ansi))) {
            int n = static_cast<int>(strnlen(p, ::GlobalSize(ansi)));
            // n leaves out the terminator, so chars does too and the string gets no stray zero at
            // its end.
            int chars = ::MultiByteToWideChar(932, 0, p, n, nullptr, 0);
            text.resize(static_cast<size_t>(chars));
            ::MultiByteToWideChar(932, 0, p, n, text.data(), chars);
            ::GlobalUnlock(ansi);
        }
    }
    ::CloseClipboard();
    return !text.empty() && InsertString(text.c_str());
}

bool CQxEditEngine::Undo() { return AfterEdit(m_core.Undo()); }

// ---- mouse and scrolling ----

size_t CQxEditEngine::OffsetAt(POINT pt) const {
    // Undoes the scrolling of the view. With the origin at 0, m_scrollX -40, m_firstLine 2 and a
    // line height of 16, the point (25, 10) becomes x 65 and y 42 in the text.
    int x = pt.x - m_origin.x - m_scrollX;
    int y = pt.y - m_origin.y + m_firstLine * m_lineHeight;
    int line = m_core.LineAtY(y);
    return m_core.OffsetOf(line, m_core.ColumnAtX(line, x));
}

void CQxEditEngine::MouseDown(UINT keys, POINT pt) {
    m_core.MoveCaret(OffsetAt(pt), (keys & MK_SHIFT) != 0);
    AfterEdit(false);
}

void CQxEditEngine::MouseMove(UINT keys, POINT pt) {
    if (!(keys & MK_LBUTTON))
        return;
    size_t offset = OffsetAt(pt);
    // Mouse messages arrive far more often than the caret changes place, so equal offsets skip the
    // repaint.
    if (offset == m_core.Caret())
        return;
    m_core.MoveCaret(offset, true);
    AfterEdit(false);
}

void CQxEditEngine::DoubleClick(POINT pt) {
    m_core.SelectWordAt(OffsetAt(pt));
    AfterEdit(false);
}

// Counts whole lines only, and at least one, so that paging always moves and ScrollCaretIntoView
// has a line to work with.
int CQxEditEngine::VisibleLines() const {
    return std::max<int>(1, (m_textRect.bottom - m_textRect.top) / std::max(1, m_lineHeight));
}

// Because m_scrollX is zero or negative, moving right subtracts and a thumb position is negated.
// The result stays between minus the widest line and 0: with a range of 300, -290 less a step of
// 16 stops at -300.
void CQxEditEngine::HScroll(int code, int pos) {
    int width = m_textRect.right - m_textRect.left;
    int range = m_core.WidestLine();
    int step = std::max(1, m_maxCharWidth / 2);
    int x = m_scrollX;
    switch (code) {
    case SB_LINELEFT: x += step; break;
    case SB_LINERIGHT: x -= step; break;
    case SB_PAGELEFT: x += width; break;
    case SB_PAGERIGHT: x -= width; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = -range; break;
    case SB_THUMBPOSITION: x = -pos; break;
    // Other codes, such as SB_THUMBTRACK, do nothing, so the text moves when the thumb is released
    // and not while it is dragged.
    default: return;
    }
    m_scrollX = std::clamp(x, -range, 0);
    UpdateScrollBars();
    Invalidate();
    if (m_active)
        ShowCaretAt();
}

void CQxEditEngine::VScroll(int code, int pos) {
    if (!m_core.IsMultiLine())
        return;
    int line = m_firstLine;
    switch (code) {
    case SB_LINEUP: --line; break;
    case SB_LINEDOWN: ++line; break;
    case SB_PAGEUP: line -= VisibleLines(); break;
    case SB_PAGEDOWN: line += VisibleLines(); break;
    case SB_TOP: line = 0; break;
    case SB_BOTTOM: line = m_core.LineCount() - 1; break;
    case SB_THUMBPOSITION: line = pos; break;
    default: return;
    }
    // The last line may be scrolled up to the top of the view, but no further.
    m_firstLine = std::clamp(line, 0, m_core.LineCount() - 1);
    UpdateScrollBars();
    Invalidate();
    if (m_active)
        ShowCaretAt();
}

void CQxEditEngine::ScrollCaretIntoView() {
    int width = m_textRect.right - m_textRect.left;
    int x = m_core.XOf(m_core.Caret()) + m_scrollX;
    // When the caret leaves the view sideways it is brought back a quarter of the width inside the
    // edge, so the next characters don't scroll again. With the text from 3 to 103 and the caret
    // at 150, m_scrollX becomes 103 - 25 - 150 = -72 and the caret shows at 78. The 2 is the
    // caret's width.
    if (x < m_textRect.left)
        m_scrollX = std::min<int>(0, m_textRect.left + width / 4 - m_core.XOf(m_core.Caret()));
    else if (x + 2 > m_textRect.right)
        m_scrollX = std::min<int>(0, m_textRect.right - width / 4 - m_core.XOf(m_core.Caret()));
    int line = m_core.CaretLine();
    if (line < m_firstLine)
        m_firstLine = line;
    else if (line >= m_firstLine + VisibleLines())
        m_firstLine = line - VisibleLines() + 1;
    m_firstLine = std::clamp(m_firstLine, 0, std::max(0, m_core.LineCount() - 1));
}

void CQxEditEngine::LayoutScrollBars() {
    const int inset = BorderInset(m_borderStyle);
    const int cxv = ::GetSystemMetrics(SM_CXVSCROLL), cyh = ::GetSystemMetrics(SM_CYHSCROLL);
    const bool vertical = (m_scrollBars & 2) != 0, horizontal = (m_scrollBars & 1) != 0;
    // This rectangle is relative to the engine's own corner, while the bars are host children and
    // need m_origin added.
    RECT text{3, 3, m_size.cx - 2, m_size.cy - 2};
    auto place = [&](HWND& bar, bool wanted, DWORD style, int x, int y, int w, int h) {
        // Without a host there can be no child windows, so layout before the host is set only
        // computes the text rectangle.
        if (!wanted || !m_host) {
            if (bar)
                ::DestroyWindow(bar);
            bar = nullptr;
            return;
        }
        if (!bar)
            bar = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, style, x, y, w, h, m_host, nullptr, nullptr, nullptr);
        else
            ::MoveWindow(bar, x, y, w, h, TRUE);
    };
    // With both bars each stops short of the corner, which the size box fills. For a height of
    // 100, an inset of 2 and a bar height of 17, the vertical bar ends at 81.
    int vbarBottom = m_size.cy - inset - (m_scrollBars == 3 ? cyh : 0);
    place(m_vbar, vertical, WS_CHILD | WS_VISIBLE | SBS_VERT, m_origin.x + m_size.cx - inset - cxv,
          m_origin.y + inset, cxv, vbarBottom - inset);
    int hbarRight = m_size.cx - inset - (m_scrollBars == 3 ? cxv : 0);
    place(m_hbar, horizontal, WS_CHILD | WS_VISIBLE | SBS_HORZ, m_origin.x + inset,
          m_origin.y + m_size.cy - inset - cyh, hbarRight - inset, cyh);
    place(m_sizeBox, m_scrollBars == 3, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEBOX,
          m_origin.x + m_size.cx - inset - cxv, m_origin.y + m_size.cy - inset - cyh, cxv, cyh);
    if (vertical)
        text.right = m_size.cx - inset - cxv;
    if (horizontal)
        text.bottom = m_size.cy - inset - cyh;
    // In a very small field the bars could push these edges past each other; the rectangle then
    // becomes empty and its width never negative.
    text.right = std::max(text.right, text.left);
    text.bottom = std::max(text.bottom, text.top);
    m_textRect = text;
    // A bar created above starts enabled, so the state is applied again after each layout.
    for (HWND bar : {m_vbar, m_hbar})
        if (bar)
            ::EnableScrollBar(bar, SB_CTL, m_enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void CQxEditEngine::UpdateScrollBars() {
    if (m_hbar) {
        ::SetScrollRange(m_hbar, SB_CTL, 0, std::max(0, m_core.WidestLine() - 1), FALSE);
        ::SetScrollPos(m_hbar, SB_CTL, -m_scrollX, TRUE);
    }
    if (m_vbar) {
        ::SetScrollRange(m_vbar, SB_CTL, 0, std::max(0, m_core.LineCount() - 1), FALSE);
        ::SetScrollPos(m_vbar, SB_CTL, m_firstLine, TRUE);
    }
}

// ---- drawing, caret, input method ----

void CQxEditEngine::Invalidate() const {
    if (m_host) {
        // Only the engine's own area is marked, since the host may show other parts. No erase is
        // asked for because Draw paints the background.
        RECT rc{m_origin.x, m_origin.y, m_origin.x + m_size.cx, m_origin.y + m_size.cy};
        ::InvalidateRect(m_host, &rc, FALSE);
    }
}

void CQxEditEngine::Draw(HDC dc, const RECT& rc) {
    // A read-only field gets the grey background but keeps normal text; only a disabled one has
    // grey text too.
    const bool face = !m_enabled || m_core.IsReadOnly();
    HBRUSH background = ::GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW);
    const bool themed = m_borderStyle != 0 && DrawThemedBorder(dc, rc);
    if (!themed)
        ::FillRect(dc, &rc, background);
    if (themed) {
        // The visual style drew the field and its border.
    } else if (m_borderStyle == 2) {
        ::FrameRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    } else if (m_borderStyle == 1) {
        auto line = [&](int color, POINT a, POINT b, POINT c) {
            HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(color));
            HGDIOBJ old = ::SelectObject(dc, pen);
            ::MoveToEx(dc, a.x, a.y, nullptr);
            ::LineTo(dc, b.x, b.y);
            ::LineTo(dc, c.x, c.y);
            ::SelectObject(dc, old);
            ::DeleteObject(pen);
        };
        const LONG l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
        // LineTo leaves out its end pixel, so each line stops one short of the last point. The
        // highlight line below therefore aims at t - 1 to reach row t.
        line(COLOR_BTNSHADOW, {l, b - 1}, {l, t}, {r - 1, t});
        line(COLOR_BTNHIGHLIGHT, {l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1});
        line(COLOR_3DDKSHADOW, {l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1});
        line(COLOR_3DLIGHT, {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t});
    }
    RECT clip = m_textRect;
    ::OffsetRect(&clip, rc.left, rc.top);
    // One pixel more on the left keeps the overhang of a first letter, but never so far that text
    // covers the border.
    clip.left = std::max(clip.left - 1, rc.left + BorderInset(m_borderStyle));
    // Saves the clip region, font and colours at once, so the single RestoreDC at the end puts
    // everything back.
    int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    ::SelectObject(dc, m_font ? static_cast<HGDIOBJ>(m_font) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, OPAQUE);
    const COLORREF textColor = ::GetSysColor(m_enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const COLORREF backColor = ::GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW);
    const size_t selStart = m_core.SelectionStart(), selEnd = m_core.SelectionEnd();
    const auto& lines = m_core.Lines();
    for (int i = m_firstLine; i < static_cast<int>(lines.size()); ++i) {
        int y = rc.top + 3 + (i - m_firstLine) * m_lineHeight;
        if (y >= clip.bottom)
            break;
        const CQxEditCore::Line& line = lines[i];
        // The display form is drawn, not the text itself. Widths are collected per unit from
        // line.start, so index 0 in both belongs to the line's first unit.
        std::u16string text = m_core.DisplayText(line.start, line.end);
        std::vector<int> widths;
        for (size_t k = line.start; k < line.end; ++k)
            widths.push_back(m_core.WidthOf(k));
        int x = rc.left + 3 + m_scrollX;
        // Before, inside and after the selection.
        size_t bounds[4] = {line.start, std::clamp(selStart, line.start, line.end),
                            std::clamp(selEnd, line.start, line.end), line.end};
        // For a line from 10 to 20 and a selection from 14 to 17 the runs are 10-14, 14-17 and
        // 17-20. A selection that ends before the line clamps to 10 twice, leaving only the last
        // run.
        for (int run = 0; run < 3; ++run) {
            size_t from = bounds[run], to = bounds[run + 1];
            if (to <= from)
                continue;
            bool highlighted = run == 1 && m_enabled && m_core.HasSelection();
            ::SetTextColor(dc, highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
            ::SetBkColor(dc, highlighted ? ::GetSysColor(COLOR_HIGHLIGHT) : backColor);
            int count = static_cast<int>(to - from);
            // The temporary string from W lives until the call returns, so the pointer into it is
            // good for the drawing.
            TexDrawRun(dc, x, y, W(text).c_str() + (from - line.start), count, widths.data() + (from - line.start));
            for (size_t k = from; k < to; ++k)
                x += m_core.WidthOf(k);
        }
        // Drawn after the text, because the opaque background of the runs would paint over the
        // lines.
        DrawUnderlines(dc, rc.left + 3 + m_scrollX, y + m_lineHeight - 1, line.start, line.end, textColor);
    }
    ::RestoreDC(dc, saved);
}

// The visual style's edit field (class "EDIT", part 1); false without a
// theme, and the classic border is drawn.
bool CQxEditEngine::DrawThemedBorder(HDC dc, const RECT& rc) const {
    if (!m_host || !IsVisualStyleActive())
        return false;
    HTHEME theme = g_themeLibrary.OpenThemeData(m_host, L"EDIT");
    if (!theme)
        return false;
    const int state = !m_enabled ? ETS_DISABLED : m_core.IsReadOnly() ? ETS_READONLY : ETS_NORMAL;
    // Where the theme leaves parts of the field see-through, the parent's background must be
    // painted first or old pixels would show.
    if (g_themeLibrary.IsThemeBackgroundPartiallyTransparent(theme, EP_EDITTEXT, state))
        g_themeLibrary.DrawThemeParentBackground(m_host, dc, &rc);
    g_themeLibrary.DrawThemeBackground(theme, dc, EP_EDITTEXT, state, &rc, nullptr);
    g_themeLibrary.CloseThemeData(theme);
    return true;
}

// A one-pixel line under each character marked underlined, at the line's bottom.
void CQxEditEngine::DrawUnderlines(HDC dc, int x, int y, size_t from, size_t to, COLORREF color) const {
    HPEN pen = nullptr;
    HGDIOBJ old = nullptr;
    // The step adds the width of k before k moves on, and it also runs after continue, so x stays
    // right past characters that aren't underlined.
    for (size_t k = from; k < to; x += m_core.WidthOf(k), ++k) {
        if (m_core.Attribute(k) != CQxEditCore::kUnderlined || m_core.WidthOf(k) == 0)
            continue;
        // The pen is made at the first underlined character, so a line without any creates no GDI
        // object; it is taken out of the DC before it is deleted.
        if (!pen) {
            pen = ::CreatePen(PS_SOLID, 1, color);
            old = ::SelectObject(dc, pen);
        }
        ::MoveToEx(dc, x, y, nullptr);
        ::LineTo(dc, x + m_core.WidthOf(k), y);
    }
    if (pen) {
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }
}

POINT CQxEditEngine::CaretPoint() const {
    return {m_origin.x + m_core.XOf(m_core.Caret()) + m_scrollX,
            m_origin.y + 3 + (m_core.CaretLine() - m_firstLine) * m_lineHeight};
}

void CQxEditEngine::ShowCaretAt() {
    if (!m_active || !m_host || m_core.IsReadOnly())
        return;
    POINT p = CaretPoint();
    RECT text = m_textRect;
    ::OffsetRect(&text, m_origin.x, m_origin.y);
    ::CreateCaret(m_host, nullptr, 2, m_lineHeight);
    // CreateCaret replaces any earlier caret and makes a hidden one, so it can run after every
    // move. A caret outside the text rectangle simply isn't shown.
    m_caretMade = true;
    if (p.x >= text.left && p.x + 2 <= text.right && p.y >= text.top && p.y + m_lineHeight <= text.bottom + 2) {
        ::SetCaretPos(p.x, p.y);
        ::ShowCaret(m_host);
    }
    // The composition window follows the caret even when the caret itself is scrolled out of view.
    if (HIMC context = ImeGetContext(m_host)) {
        ImeSetCompositionWindow(context, p.x, p.y);
        ImeReleaseContext(m_host, context);
    }
}

void CQxEditEngine::HideCaret() {
    if (m_caretMade && m_host)
        ::HideCaret(m_host);
}

void CQxEditEngine::Activate() {
    // Must be set before ShowCaretAt, which does nothing while the engine is inactive.
    m_active = true;
    if (HIMC context = ImeGetContext(m_host)) {
        LOGFONTW font{};
        if (::GetObjectW(m_font ? static_cast<HGDIOBJ>(m_font) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof font,
                         &font))
            ImeSetCompositionFont(context, font);
        ImeReleaseContext(m_host, context);
    }
    ShowCaretAt();
}

void CQxEditEngine::Deactivate() {
    if (HIMC context = ImeGetContext(m_host)) {
        // An unfinished composition is ended first, so it doesn't stay open after the focus has
        // gone.
        ImeEndComposition(context);
        ImeReleaseContext(m_host, context);
    }
    if (m_core.HasSelection()) {
        m_core.ClearSelection();
        Invalidate();
    }
    // The thread's queue has a single caret, so it is destroyed only if this engine made it.
    if (m_caretMade) {
        ::DestroyCaret();
        m_caretMade = false;
    }
    m_active = false;
}

// Expects the lParam of WM_IME_COMPOSITION and clears its result bits once the text has been
// taken, so default handling doesn't insert it a second time. The bits are cleared even if a
// read-only field refuses the text.
bool CQxEditEngine::TakeImeResult(LPARAM* lParam) {
    HIMC context = ImeGetContext(m_host);
    if (!context)
        return false;
    bool changed = false;
    if (*lParam & GCS_RESULTSTR) {
        QxImeComposition data;
        ImeGetComposition(context, static_cast<DWORD>(*lParam), &data);
        changed = InsertString(data.result.c_str());
        *lParam &= ~kImeResultKinds;
    }
    ImeReleaseContext(m_host, context);
    return changed;
}

void CQxEditEngine::TakeHostFont() {
    auto font = reinterpret_cast<HFONT>(m_host ? ::SendMessageA(m_host, WM_GETFONT, 0, 0) : 0);
    // A host without a font answers 0 and the current font stays; an equal one skips the costly
    // new measuring and layout.
    if (font && font != m_font)
        SetFont(font);
}

// ---- notifications to the host ----

void CQxEditEngine::OnSelectionChanged(bool on) {
    if (m_host)
        ::SendMessageA(m_host, kNotifySelection, 0, on ? 1 : 0);
}

void CQxEditEngine::OnTextEmptied() {
    // A zero lParam tells the host that the text was emptied; OnCharInserting sends the same
    // message with a string pointer.
    if (m_host)
        ::SendMessageA(m_host, kNotifyText, 0, 0);
}

void CQxEditEngine::OnCharInserting(std::u16string_view ch) {
    // The string lives only until SendMessageA returns, so the host must copy it if it wants to
    // keep it.
    std::wstring text = W(ch);
    if (m_host)
        ::SendMessageA(m_host, kNotifyText, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
