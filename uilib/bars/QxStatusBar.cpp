/*
 * A status bar made of lines of panes, in two groups: the main lines and, below them, an optional
 * guide to the function keys with one row for each Shift and Ctrl combination. Changes to a pane
 * flow through measuring, which sets its wanted size, and layout, which sets its rectangle;
 * painting and hit testing then work from the rectangles alone. A pane with an empty rectangle is
 * neither drawn nor hit. The mouse handlers share m_pCapture, the pane pressed last, and a
 * completed click is posted to the parent frame as WM_COMMAND. Pane sizes depend on m_font, so a
 * new font means measuring everything again.
 */
#include "uilib/bars/QxStatusBar.h"
#include "uilib/base/FillSolid.h"

#include <algorithm>
#include <cstring>

#include "misc/win/WindowsX.h"

#include "framework/FwFrameWnd.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/bars/PointFont.h"
#include "uilib/bars/QxStatusBarAccessible.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/TextCut.h"

FW_IMPLEMENT_DYNAMIC(CQxStatusBar, CFwControlBar)

FW_BEGIN_MESSAGE_MAP(CQxStatusBar, CFwControlBar)
    FW_ON_MESSAGE(WM_SETTEXT, OnSetText)
    FW_ON_MESSAGE(WM_GETTEXT, OnGetText)
    FW_ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    FW_ON_MESSAGE(WM_SETFONT, OnSetFontBar)
    FW_ON_MESSAGE(WM_GETFONT, OnGetFontBar)
    FW_ON_MESSAGE(WM_ERASEBKGND, OnEraseBar)
    FW_ON_MESSAGE(WM_SIZE, OnSizeBar)
    FW_ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownBar)
    FW_ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpBar)
    FW_ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveBar)
    FW_ON_MESSAGE(WM_CANCELMODE, OnCancelBar)
    FW_ON_MESSAGE(WM_CAPTURECHANGED, OnCancelBar)
    FW_ON_MESSAGE(WM_GETOBJECT, OnGetObjectBar)
    FW_MSG_ENTRY_(WM_NCDESTROY, 0, 0, 0, FwSig_vv, void(), OnNcDestroyBar)
FW_END_MESSAGE_MAP()

namespace {

// The class is registered under the wide name but CreateBar is given the 8-bit one, so the two
// spellings have to stay the same.
constexpr char kStatusBarClass[] = "qnstatusbar";
constexpr wchar_t kStatusBarClassW[] = L"qnstatusbar";
// Bits of the result of SetPaneText and SetPaneStyle: what the change calls for, whether or not
// notify let it be done at once.
constexpr int kChangeRedraw = 0x1, kChangeRelayout = 0x4;
// The key-state texts.
constexpr UINT kKanaText = 65280, kCapsText = 65281, kInsertText = 65282, kOverwriteText = 65283;

// Finds the module holding the block of 16 strings that id belongs to and loads the text from it.
// The result is empty when no module has the block.
std::wstring ChainString(UINT id) {
    std::wstring text;
    HMODULE module = FindResourceModule(MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6));
    if (module)
        LoadModuleStringW(module, id, text);
    return text;
}

// The layout name is eight hex digits whose last four are the language id. Comparing only those
// accepts 00000411 as well as variants such as E0010411.
bool JapaneseLayout() {
    char name[KL_NAMELENGTH] = {};
    if (!::GetKeyboardLayoutNameA(name))
        return false;
    const size_t length = std::strlen(name);
    return length >= 4 && std::strcmp(name + length - 4, "0411") == 0;
}

}  // namespace

// Sets the border widths and chooses the font: the face named in the resources or the built-in
// one, at 9 points, with the stock system font as the last resort.
CQxStatusBar::CQxStatusBar() : m_pAccessible(std::make_unique<CQxStatusBarAccessible>(*this)) {
    m_cxLeftBorder = 3;
    m_cxRightBorder = 5;
    m_cyTopBorder = 1;
    m_cyBottomBorder = 0;
    const std::wstring face = ChainString(65322);
    m_font = CreatePointFont(face.empty() ? L"ＭＳ Ｐゴシック" : face.c_str(), 9);
    // Records whether the font is ours to delete. It is false for the stock font and for fonts
    // received through WM_SETFONT.
    m_ownFont = m_font != nullptr;
    if (!m_font)
        m_font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

CQxStatusBar::~CQxStatusBar() {
    if (m_ownFont)
        ::DeleteObject(m_font);
}

// Registers the window class when needed and creates the bar. Registration through the wide call
// with DefWindowProcW makes this a UTF-16 window, which OnSetText and OnGetText rely on.
BOOL CQxStatusBar::Create(CFwWnd* frame, DWORD style, UINT id) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSW existing{};
    // Registering a name twice fails, so a second bar in the same module has to find the existing
    // class first.
    if (!::GetClassInfoW(instance, kStatusBarClassW, &existing)) {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        // Windows expects a system colour used as a class brush to be its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kStatusBarClassW;
        if (!::RegisterClassW(&wc))
            return FALSE;
    }
    // Put together, this is the caller's style with the bits of 0x4E added.
    return CreateBar(0, kStatusBarClass, (style & 0xFFFF0000) | 0x4E | (style & 0xFFFF), frame, id);
}

// Lines and panes.

QxStatusLine* CQxStatusBar::Line(int line) {
    // An index out of range gives null, which the callers use as their range check.
    return line >= 0 && line < static_cast<int>(m_main.size()) ? &m_main[static_cast<size_t>(line)] : nullptr;
}

const QxStatusLine* CQxStatusBar::Line(int line) const {
    return line >= 0 && line < static_cast<int>(m_main.size()) ? &m_main[static_cast<size_t>(line)] : nullptr;
}

// The pointer goes into the line's vector, so it holds only until a line or pane is inserted.
QxStatusPane* CQxStatusBar::Pane(int line, int pane) {
    QxStatusLine* l = Line(line);
    return l && pane >= 0 && pane < static_cast<int>(l->panes.size()) ? &l->panes[static_cast<size_t>(pane)] : nullptr;
}

const QxStatusPane* CQxStatusBar::GetPane(int line, int pane) const {
    // Borrows the range checks of the non-const Pane; nothing is changed through the cast.
    return const_cast<CQxStatusBar*>(this)->Pane(line, pane);
}

// Returns the index of the first pane with the id, or -1 when the line or the id does not exist.
// The other methods accept that -1 as a pane that isn't there.
int CQxStatusBar::FindPane(int line, int id) const {
    const QxStatusLine* l = Line(line);
    if (!l)
        return -1;
    for (size_t i = 0; i < l->panes.size(); ++i) {
        if (l->panes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

std::wstring CQxStatusBar::GetPaneText(int line, int pane) const {
    const QxStatusPane* p = GetPane(line, pane);
    return p ? p->text : std::wstring();
}

// An index of -1 appends, and one equal to the number of lines does the same. Inserting further up
// shifts the later lines, so indices held by callers change. Returns the new index, or -1 for a
// bad one.
int CQxStatusBar::AddLine(int index, int id, DWORD style, BOOL relayout) {
    if (index < -1 || index > static_cast<int>(m_main.size()))
        return -1;
    QxStatusLine line;
    line.id = id;
    // Only these style bits are kept; others passed in are dropped.
    line.style = style & 0x40F;
    const size_t at = index < 0 ? m_main.size() : static_cast<size_t>(index);
    m_main.insert(m_main.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    if (relayout)
        Relayout(static_cast<int>(at), TRUE);
    return static_cast<int>(at);
}

// Builds the pane completely, measures it and then inserts it. A size of -1 asks for a width from
// the text or a height from the font. With relayout off the pane has no rectangle, and so stays
// invisible, until the next layout.
int CQxStatusBar::AddPane(int line, int index, SIZE size, const wchar_t* text, int id, UINT command, DWORD state,
                          DWORD style, BOOL relayout) {
    QxStatusLine* l = Line(line);
    if (!l || index < -1 || index > static_cast<int>(l->panes.size()))
        return -1;
    QxStatusPane pane;
    pane.id = id;
    pane.command = command;
    pane.width = size.cx;
    pane.height = size.cy;
    // Null and empty text are told apart here, while text is an empty string in both cases.
    // SetPaneText compares both.
    pane.hasText = text != nullptr;
    pane.text = text ? text : L"";
    pane.state = state & kPaneStateMask;
    pane.style = style & 0x3FFF;
    // A button without text cannot be clicked; SetPaneText lifts this again once there is text.
    if ((pane.style & kPaneButton) && pane.text.empty())
        pane.style |= kPaneDisabled;
    MeasurePane(pane);
    const size_t at = index < 0 ? l->panes.size() : static_cast<size_t>(index);
    l->panes.insert(l->panes.begin() + static_cast<std::ptrdiff_t>(at), std::move(pane));
    if (relayout)
        Relayout(line, TRUE);
    return static_cast<int>(at);
}

// Measured on first use and cached, with 0 meaning not measured yet. A change of font has to reset
// it.
int CQxStatusBar::TextHeight() const {
    if (!m_textHeight) {
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, m_font);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        m_textHeight = tm.tmHeight;
    }
    return m_textHeight;
}

// Works out the wanted size, cx and cy, from the requested width and height, which stay untouched
// so that the pane can be measured again after a change of text, style or font.
void CQxStatusBar::MeasurePane(QxStatusPane& pane) const {
    pane.cx = pane.width;
    pane.cy = pane.height;
    if (pane.width == -1 || (pane.style & kPaneWidthFromText)) {
        SIZE extent{0, 0};
        if (!pane.text.empty()) {
            HDC dc = ::GetDC(nullptr);
            HGDIOBJ old = ::SelectObject(dc, m_font);
            ::GetTextExtentPoint32W(dc, pane.text.c_str(), static_cast<int>(pane.text.size()), &extent);
            ::SelectObject(dc, old);
            ::ReleaseDC(nullptr, dc);
        }
        // The 2 pixels here and the 4 added by LayOutLine leave room round the text: a text 50
        // wide gives cx 52 and a pane of 56, and DrawPane's inset of 2 on each side leaves 52 for
        // the text.
        pane.cx = extent.cx + 2;
    }
    // Four thirds of the text height plus 2, in whole numbers: a font 13 high gives 17 + 2, so 19.
    if (pane.height == -1 || (pane.style & kPaneHeightFromFont))
        pane.cy = TextHeight() * 4 / 3 + 2;
}

// Stores the text, measures the pane again and returns the change bits, or 0 when nothing changed
// or there is no such pane. In notify, 4 or 8 allows a new layout, 1 or 2 a repaint of the pane,
// and 1 also paints at once.
int CQxStatusBar::SetPaneText(int line, int pane, const wchar_t* text, int notify) {
    QxStatusPane* p = Pane(line, pane);
    if (!p)
        return 0;
    const std::wstring now = text ? text : L"";
    // Unchanged text stops here, so callers such as UpdateKeyPanes can set it over and over
    // without flicker or accessibility events.
    if (p->hasText == (text != nullptr) && p->text == now)
        return 0;
    const int oldWidth = p->cx;
    p->text = now;
    p->hasText = text != nullptr;
    if (p->style & kPaneButton) {
        // Keeps the rule from AddPane: a button is disabled exactly while its text is empty.
        p->style = p->text.empty() ? p->style | kPaneDisabled : p->style & ~kPaneDisabled;
    }
    MeasurePane(*p);
    // Raised after the text is stored, so that a listener asking for the name gets the new one.
    RaisePaneEvent(EVENT_OBJECT_NAMECHANGE, line, pane);
    int mask = kChangeRedraw;
    if (p->cx != oldWidth)
        mask |= kChangeRelayout;
    // A changed width leads to a layout only if notify allows it. Otherwise the pane is repainted
    // in its present rectangle and the caller learns of the pending layout from the result.
    if ((notify & 0xC) && (mask & kChangeRelayout))
        Relayout(line, TRUE);
    else if (notify & 0x3)
        InvalidatePane(*p);
    if ((notify & 1) && m_hWnd)
        ::UpdateWindow(m_hWnd);
    return mask;
}

// A negative line or pane means all of them, and a negative state or style leaves that value as it
// is. The result gathers the change bits of all the panes visited.
int CQxStatusBar::SetPaneStyle(int line, int pane, long state, long style, int notify) {
    int mask = 0;
    for (int l = line < 0 ? 0 : line; l < (line < 0 ? GetLineCount() : line + 1); ++l) {
        QxStatusLine* ln = Line(l);
        if (!ln)
            continue;
        for (int p = pane < 0 ? 0 : pane; p < (pane < 0 ? static_cast<int>(ln->panes.size()) : pane + 1); ++p) {
            QxStatusPane* ps = Pane(l, p);
            if (!ps)
                continue;
            // The old values are kept because the steps below depend on which bits changed, not on
            // which are set.
            const DWORD oldStyle = ps->style, oldState = ps->state;
            if (state >= 0)
                ps->state = static_cast<DWORD>(state) & kPaneStateMask;
            if (style >= 0)
                ps->style = static_cast<DWORD>(style) & 0x3FFF;
            if (ps->style != oldStyle || ps->state != oldState)
                mask |= kChangeRedraw;
            if ((ps->style ^ oldStyle) & kPaneHidden)
                RaisePaneEvent((ps->style & kPaneHidden) ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW, l, p);
            if ((ps->style ^ oldStyle) & (kPaneDisabled | kPaneGreyed))
                RaisePaneEvent(EVENT_OBJECT_STATECHANGE, l, p);
            // Only these style bits affect the size or presence of a pane; alignment or greying
            // needs no more than a repaint.
            if ((ps->style ^ oldStyle) & (kPaneHidden | kPaneWidthFromText | kPaneHeightFromFont)) {
                MeasurePane(*ps);
                mask |= kChangeRelayout;
            }
            // The spare bit moves the free room of the line to another pane without changing any
            // pane's wanted size, so a layout is enough and nothing is measured.
            if ((ps->state ^ oldState) & kPaneStateSpare)
                mask |= kChangeRelayout;
        }
        if ((mask & kChangeRelayout) && (notify & 0xC))
            Relayout(l, TRUE);
    }
    if ((mask & kChangeRedraw) && (notify & 0x3) && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return mask;
}

BOOL CQxStatusBar::GetPaneStyle(int line, int pane, DWORD* state, DWORD* style) const {
    const QxStatusPane* p = GetPane(line, pane);
    if (!p)
        return FALSE;
    if (state)
        *state = p->state;
    if (style)
        *style = p->style;
    return TRUE;
}

// All three values are in pixels: top and bottom add to the line's height, and gap stands between
// its panes.
void CQxStatusBar::SetLineMargins(int line, int top, int bottom, int gap) {
    if (QxStatusLine* l = Line(line)) {
        l->top = top;
        l->bottom = bottom;
        l->gap = gap;
        Relayout(line, TRUE);
    }
}

// The line number is not used, since a line that changes height moves those below it; every line
// is laid out again.
void CQxStatusBar::Relayout(int, BOOL redraw) {
    const int before = GroupHeight(m_main, false) + GroupHeight(m_guide, true);
    LayOutAll();
    const int after = GroupHeight(m_main, false) + GroupHeight(m_guide, true);
    if (!m_hWnd)
        return;
    if (before != after) {
        if (CFwFrameWnd* frame = FwGetParentFrame(this))
            frame->RecalcLayout();
    }
    if (redraw)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Hidden panes do not count, so a line whose panes are all hidden is also as high as one of text.
int CQxStatusBar::TallestPane(const QxStatusLine& line) const {
    int tallest = 0;
    for (const QxStatusPane& pane : line.panes) {
        if (!(pane.style & kPaneHidden))
            tallest = std::max(tallest, pane.cy);
    }
    // A line without panes is as high as a line of text.
    return tallest ? tallest : TextHeight() * 4 / 3;
}

// Adds up the lines that show. Of the guide's rows only the active one counts, so switching rows
// does not add their heights together.
int CQxStatusBar::GroupHeight(const Group& group, bool guide) const {
    if (guide && m_guideHidden)
        return 0;
    int height = 0;
    for (const QxStatusLine& line : group) {
        if (!(line.style & (kLineHidden | kLineInactive)))
            height += TallestPane(line) + line.top + line.bottom;
    }
    return height;
}

// Gives each pane of one line its rectangle and stores the line's height, which LayOutAll needs to
// place the next line. Guide rows are divided into equal cells; other lines use the measured
// widths.
void CQxStatusBar::LayOutLine(QxStatusLine& line, const RECT& rect, bool guide) {
    const int tallest = TallestPane(line);
    line.height = tallest + line.top + line.bottom;
    const int top = rect.top + line.top;
    if (guide) {
        // Equal cells in groups of G keys with a gap between the groups.
        const int n = std::max(1, m_guideKeys);
        // Twelve keys in groups of four have 11 / 4 = 2 gaps, and ten in groups of five have 9 / 5
        // = 1.
        const int gaps = (n - 1) / m_guideGroupSize;
        // With 701 pixels, twelve keys, two gaps of 6 and one pixel kept free at each end, a cell
        // is 687 / 12 = 57 wide and 3 pixels are left over in spare.
        const int width = (rect.right - gaps * line.gap - rect.left - 2) / n;
        int spare = rect.right - gaps * line.gap - width * n - rect.left - 2;
        int x = rect.left + 1;
        for (size_t i = 0; i < line.panes.size(); ++i) {
            QxStatusPane& cell = line.panes[i];
            if (i > 0 && i % static_cast<size_t>(m_guideGroupSize) == 0) {
                x += line.gap;
                if (gaps > 0 && spare > 0) {
                    // The leftover pixels go into the gaps, and the last gap takes the remainder
                    // as well. With 3 to spare, the first gap grows from 6 to 7 and the second to
                    // 8, so the row ends exactly one pixel before the edge.
                    const bool last = static_cast<int>(i) / m_guideGroupSize == gaps;
                    x += spare / gaps + (last ? spare % gaps : 0);
                }
            }
            // Cells beyond the number of keys shown, or starting past the right edge, get an empty
            // rectangle and so disappear from painting and hit testing.
            cell.rect = x >= rect.right || static_cast<int>(i) >= n ? RECT{} : RECT{x, top, x + width, top + cell.cy};
            x += width;
        }
        return;
    }
    // The room left when every visible pane has its width, 4 extra pixels and a gap. With 400
    // pixels, a gap of 2 and panes of 100 and 60 it is 400 - 106 - 66 = 228.
    int spare = rect.right - rect.left;
    for (const QxStatusPane& pane : line.panes) {
        if (!(pane.style & kPaneHidden))
            spare -= pane.cx + line.gap + 4;
    }
    spare = std::max(0, spare);
    // Only the first visible pane marked as spare gets the free room. In the example a marked
    // first pane becomes 332 wide and the second runs from 334 to 398.
    bool spareGiven = false;
    int x = rect.left;
    for (QxStatusPane& pane : line.panes) {
        if (pane.style & kPaneHidden) {
            pane.rect = {};
            continue;
        }
        int width = pane.cx + 4;
        if (!spareGiven && (pane.state & kPaneStateSpare)) {
            width += spare;
            spareGiven = true;
        }
        // A pane starting past the edge is dropped, while one that merely crosses it is cut at the
        // edge below.
        if (x >= rect.right) {
            pane.rect = {};
            continue;
        }
        // Panes in a main line all take the height of the tallest one, so their borders line up.
        pane.rect = {x, top, std::min<LONG>(x + width, rect.right), top + tallest};
        x += width + line.gap;
    }
}

// Stacks the visible lines from the top, main lines before the guide.
void CQxStatusBar::LayOutAll() {
    // Without a window this stays empty, so the panes get empty rectangles until WM_SIZE brings a
    // real width.
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    // Room for the size grip at the right.
    client.right -= 17;
    int y = client.top;
    auto layGroup = [&](Group& group, bool guide) {
        if (guide && m_guideHidden)
            return;
        for (QxStatusLine& line : group) {
            if (line.style & (kLineHidden | kLineInactive))
                continue;
            // The lower edge is only a filler: LayOutLine reads left, top and right and works out
            // the height itself.
            LayOutLine(line, {client.left, y, client.right, y + 1000}, guide);
            y += line.height;
        }
    };
    layGroup(m_main, false);
    layGroup(m_guide, true);
}

// Asks for as much width as there is, and for the height of the visible lines plus borders. With
// no visible line the height is 0, without even the borders.
CFwSize CQxStatusBar::CalcFixedLayout(BOOL, BOOL) {
    const int height = GroupHeight(m_main, false) + GroupHeight(m_guide, true);
    if (!height)
        return CFwSize(32767, 0);
    return CFwSize(32767, height + m_cyTopBorder + m_cyBottomBorder + 2 * ::GetSystemMetrics(SM_CYBORDER));
}

// The guide.

BOOL CQxStatusBar::AddGuideLines() {
    // The rows are built once; a second call changes nothing and returns FALSE.
    if (!m_guide.empty())
        return FALSE;
    for (int row = 0; row < 4; ++row) {
        QxStatusLine line;
        line.id = row;
        line.gap = 6;
        line.top = 4;
        // Row 0, the one without modifier keys, starts as the active row, and FollowModifierKeys
        // moves that role from row to row.
        line.style = row == 0 ? kLineFitPanes : kLineFitPanes | kLineInactive;
        // Each row gets the full kGuideCells cells however many keys are shown. GetGuideCell
        // checks against that constant and then indexes the row directly.
        for (int key = 0; key < kGuideCells; ++key) {
            QxStatusPane cell;
            cell.id = -1;
            cell.state = kPaneStateRaised;
            cell.style = 0x0B2B;
            cell.hasText = false;
            MeasurePane(cell);
            line.panes.push_back(cell);
        }
        m_guide.push_back(std::move(line));
    }
    // Keyboards whose function keys come in fours are grouped by four.
    const int keys = ::GetKeyboardType(2);
    // Twelve function keys give groups of four and ten give groups of five; a reported count of 0
    // also falls back to five.
    m_guideGroupSize = keys > 0 && keys % 4 == 0 ? 4 : 5;
    return TRUE;
}

// Returns null outside the rows and cells, including before AddGuideLines has run.
const QxStatusPane* CQxStatusBar::GetGuideCell(int row, int key) const {
    if (row < 0 || row >= static_cast<int>(m_guide.size()) || key < 0 || key >= kGuideCells)
        return nullptr;
    return &m_guide[static_cast<size_t>(row)].panes[static_cast<size_t>(key)];
}

// Changes the cell's data without repainting, so that many cells can be filled before one call of
// RedrawGuide.
void CQxStatusBar::SetGuideCell(int row, int key, const std::wstring& label, UINT command, bool assigned) {
    auto* cell = const_cast<QxStatusPane*>(GetGuideCell(row, key));
    if (!cell)
        return;
    // Row and key share one number: row 2, key 5 becomes 0x205.
    cell->id = (row << 8) | key;
    cell->text = label;
    cell->hasText = !label.empty();
    cell->command = command;
    cell->style = assigned ? cell->style | kPaneHandCursor : cell->style & ~kPaneHandCursor;
    // An empty label disables the cell, so its text is not drawn and a click on it posts no
    // command.
    cell->style = label.empty() ? cell->style | kPaneDisabled : cell->style & ~kPaneDisabled;
}

UINT CQxStatusBar::GetGuideCellCommand(int row, int key) const {
    const QxStatusPane* cell = GetGuideCell(row, key);
    return cell ? cell->command : 0;
}

// Greying is separate from disabling: the label is still drawn, but engraved, and clicks post
// nothing. No repaint here either.
void CQxStatusBar::SetGuideCellGreyed(int row, int key, bool greyed) {
    if (auto* cell = const_cast<QxStatusPane*>(GetGuideCell(row, key)))
        cell->style = greyed ? cell->style | kPaneGreyed : cell->style & ~kPaneGreyed;
}

// A count of 0 or less hides the guide but keeps the former number of keys. Larger counts are
// capped at the cells that exist.
void CQxStatusBar::ShowGuide(int keyCount) {
    if (m_guide.empty())
        return;
    if (keyCount > 0)
        m_guideKeys = std::min(keyCount, static_cast<int>(kGuideCells));
    m_guideHidden = keyCount <= 0;
    Relayout(-1, TRUE);
}

void CQxStatusBar::RedrawGuide() {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Bit 0 stands for Shift and bit 1 for Ctrl, so no modifier shows row 0 and both together show row
// 3.
void CQxStatusBar::FollowModifierKeys(int modifiers) {
    if (!IsGuideShown())
        return;
    const int row = modifiers & 3;
    if (row == m_guideRow || row >= static_cast<int>(m_guide.size()))
        return;
    // The old row is switched off as the new one is switched on, and m_guideRow follows, so one
    // row stays active. Setting only one of the flags would show two rows or none.
    m_guide[static_cast<size_t>(m_guideRow)].style |= kLineInactive;
    m_guide[static_cast<size_t>(row)].style &= ~kLineInactive;
    m_guideRow = row;
    Relayout(-1, TRUE);
}

// Update, painting and the mouse.

void CQxStatusBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    // The keys are polled on each update. For GetKeyState, a negative value means that the key is
    // down, while bit 0, used for the toggle keys, is the on or off state.
    UpdateKeyPanes();
    CFwControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
    FollowModifierKeys((::GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (::GetKeyState(VK_CONTROL) < 0 ? 2 : 0));
}

void CQxStatusBar::UpdateKeyPanes() {
    for (int l = 0; l < GetLineCount(); ++l) {
        if (int p = FindPane(l, kKanaCapsPaneId); p >= 0) {
            // The layout is tested first because VK_KANA has the same code as the Hangul key of
            // Korean keyboards. Kana takes precedence over Caps Lock, since the pane shows one
            // text.
            const bool kana = JapaneseLayout() && (::GetKeyState(VK_KANA) & 1);
            const bool caps = (::GetKeyState(VK_CAPITAL) & 1) != 0;
            const std::wstring text = kana ? ChainString(kKanaText) : caps ? ChainString(kCapsText) : std::wstring();
            SetPaneText(l, p, text.c_str(), 2);
            // The border bit can be set after the text because notify 2 only marks the pane for
            // painting; by the time it is drawn, an empty pane has lost its border.
            QxStatusPane* pane = Pane(l, p);
            pane->state = text.empty() ? pane->state | kPaneStateNoBorder : pane->state & ~kPaneStateNoBorder;
        }
        if (int p = FindPane(l, kInsertPaneId); p >= 0)
            SetPaneText(l, p, ChainString((::GetKeyState(VK_INSERT) & 1) ? kInsertText : kOverwriteText).c_str(), 2);
    }
}

void CQxStatusBar::InvalidatePane(const QxStatusPane& pane) {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, &pane.rect, FALSE);
}

// Draws the border, then the text, and expects the pane's font to be selected into the DC already.
void CQxStatusBar::DrawPane(HDC dc, const QxStatusPane& pane, const QxStatusLine& line) const {
    (void)line;
    RECT r = pane.rect;
    if (::IsRectEmpty(&r))
        return;
    if (!(pane.state & kPaneStateNoBorder)) {
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
        // Only buttons can look raised. Other panes, and buttons held down with the mouse, have
        // the dark edge at the top and left and so look sunken.
        const bool raised = (pane.style & kPaneButton) && (pane.state & kPaneStateRaised);
        const COLORREF topLeft = raised ? light : dark, bottomRight = raised ? dark : light;
        FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
        FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
        FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    }
    if ((pane.style & kPaneDisabled) || pane.text.empty())
        return;
    RECT text = {r.left + 2, r.top, r.right - 2, r.bottom};
    const DWORD align = pane.style & 3;
    // DT_NOPREFIX keeps an ampersand in the text visible instead of underlining the next letter,
    // and text that is too long ends in dots.
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM | DT_END_ELLIPSIS;
    format |= align == kPaneAlignRight ? DT_RIGHT : align == kPaneAlignCentre ? DT_CENTER : DT_LEFT;
    ::SetBkMode(dc, TRANSPARENT);
    const int length = static_cast<int>(pane.text.size());
    // Greyed text is drawn twice for an engraved look: the highlight copy one pixel off comes
    // first, and the grey text goes over it below.
    if (pane.style & kPaneGreyed) {
        RECT shadow = text;
        ::OffsetRect(&shadow, 1, 1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawTextW(dc, pane.text.c_str(), length, &shadow, format);
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    } else {
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    }
    ::DrawTextW(dc, pane.text.c_str(), length, &text, format);
}

// Paints everything into a memory bitmap and copies it over in one go, so the bar does not
// flicker. This works together with OnEraseBar, which leaves the background alone.
void CQxStatusBar::DoPaint(HDC dc) {
    RECT client;
    GetClientRect(&client);
    HDC memory = ::CreateCompatibleDC(dc);
    // At least one pixel each way, since a bitmap asked for with a side of zero comes back as a
    // monochrome one.
    HBITMAP canvas = ::CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = ::SelectObject(memory, canvas);
    HGDIOBJ oldFont = ::SelectObject(memory, m_font);
    FillSolid(memory, client, ::GetSysColor(COLOR_BTNFACE));
    // The same 17 pixels that LayOutAll keeps free of panes. A maximised frame shows no grip, but
    // the room stays reserved.
    RECT grip{client.right - 17, client.bottom - 17, client.right, client.bottom};
    CFwFrameWnd* frame = FwGetParentFrame(this);
    if (!frame || !::IsZoomed(frame->m_hWnd))
        ::DrawFrameControl(memory, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    auto drawGroup = [&](const Group& group, bool guide) {
        if (guide && m_guideHidden)
            return;
        for (const QxStatusLine& line : group) {
            if (line.style & (kLineHidden | kLineInactive))
                continue;
            for (const QxStatusPane& pane : line.panes) {
                if (!(pane.style & kPaneHidden))
                    DrawPane(memory, pane, line);
            }
        }
    };
    drawGroup(m_main, false);
    drawGroup(m_guide, true);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(canvas);
    ::DeleteDC(memory);
}

// Finds the visible pane under a client point, going through the main lines before the guide.
// Disabled panes are found too; ClickPane decides what they do. The owner is set only when a pane
// is found.
QxStatusPane* CQxStatusBar::PaneAt(POINT pt, Group** owner) {
    for (Group* group : {&m_main, &m_guide}) {
        if (group == &m_guide && m_guideHidden)
            continue;
        for (QxStatusLine& line : *group) {
            if (line.style & (kLineHidden | kLineInactive))
                continue;
            for (QxStatusPane& pane : line.panes) {
                if (!(pane.style & kPaneHidden) && ::PtInRect(&pane.rect, pt)) {
                    if (owner)
                        *owner = group;
                    return &pane;
                }
            }
        }
    }
    return nullptr;
}

// Clicks a pane by position instead of by mouse, in either group; positions out of range are
// ignored.
void CQxStatusBar::ClickPaneAt(bool guide, int line, int pane) {
    Group& group = guide ? m_guide : m_main;
    if (line >= 0 && line < static_cast<int>(group.size()) && pane >= 0 &&
        pane < static_cast<int>(group[static_cast<size_t>(line)].panes.size()))
        ClickPane(group[static_cast<size_t>(line)].panes[static_cast<size_t>(pane)]);
}

// A negative pane raises the event for every pane of the line. The child id is built with guide
// set to false, so the events concern main lines only.
void CQxStatusBar::RaisePaneEvent(DWORD event, int line, int pane) {
    const QxStatusLine* l = Line(line);
    if (!m_hWnd || !l)
        return;
    for (int p = pane < 0 ? 0 : pane; p < (pane < 0 ? static_cast<int>(l->panes.size()) : pane + 1); ++p)
        NotifyWinEventIfEnabled(event, m_hWnd, OBJID_CLIENT, StatusPaneChildId({false, line, p}));
}

LRESULT CQxStatusBar::OnGetObjectBar(WPARAM wParam, LPARAM lParam) {
    return m_pAccessible->OnGetObject(m_hWnd, wParam, lParam);
}

void CQxStatusBar::OnNcDestroyBar() {
    // The accessible object is disconnected first and the base class's handling comes last, as the
    // event in between still needs the window handle.
    m_pAccessible->Disconnect();
    NotifyWinEventIfEnabled(EVENT_OBJECT_DESTROY, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    OnNcDestroy();
}

// Ends a click: the button comes back up even when there is no command to send. The command is
// posted, so it runs after the mouse message has been dealt with, with the bar's window in lParam
// as for a control.
void CQxStatusBar::ClickPane(QxStatusPane& pane) {
    if (pane.style & kPaneButton)
        pane.state |= kPaneStateRaised;
    InvalidatePane(pane);
    if (pane.command == 0 || (pane.style & (kPaneDisabled | kPaneGreyed)))
        return;
    if (CFwFrameWnd* frame = FwGetParentFrame(this))
        frame->PostMessage(WM_COMMAND, pane.command, reinterpret_cast<LPARAM>(m_hWnd));
}

// Remembers the pane and captures the mouse, so the release arrives here even outside the bar. Any
// pane can be pressed, but only a button changes its look.
LRESULT CQxStatusBar::OnLButtonDownBar(WPARAM, LPARAM lParam) {
    QxStatusPane* pane = PaneAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (!pane)
        return 0;
    m_pCapture = pane;
    SetCapture();
    if (pane->style & kPaneButton) {
        pane->state &= ~kPaneStateRaised;
        InvalidatePane(*pane);
    }
    return 0;
}

LRESULT CQxStatusBar::OnMouseMoveBar(WPARAM, LPARAM lParam) {
    if (!m_pCapture || !(m_pCapture->style & kPaneButton))
        return 0;
    // While captured, the pointer can be left of or above the bar. The coordinates are then
    // negative, which these macros preserve where LOWORD would not.
    const bool inside = ::PtInRect(&m_pCapture->rect, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
    const DWORD state = inside ? m_pCapture->state & ~kPaneStateRaised : m_pCapture->state | kPaneStateRaised;
    // Repaints only when the pointer crosses the button's edge, not on each move.
    if (state != m_pCapture->state) {
        m_pCapture->state = state;
        InvalidatePane(*m_pCapture);
    }
    return 0;
}

LRESULT CQxStatusBar::OnLButtonUpBar(WPARAM, LPARAM lParam) {
    QxStatusPane* pressed = m_pCapture;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // straight to OnCancelBar, which would otherwise treat the click as cancelled.
    m_pCapture = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // It is a click only if the pointer is released over the pane where it went down. Elsewhere a
    // button just comes back up and nothing is posted.
    if (pressed && PaneAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed)
        ClickPane(*pressed);
    else if (pressed && (pressed->style & kPaneButton)) {
        pressed->state |= kPaneStateRaised;
        InvalidatePane(*pressed);
    }
    return 0;
}

LRESULT CQxStatusBar::OnCancelBar(WPARAM, LPARAM lParam) {
    // Serves two messages. For WM_CAPTURECHANGED lParam is the window gaining the capture, and
    // this bar gaining it is no reason to cancel; for WM_CANCELMODE it is 0, so the press is
    // dropped.
    if (m_pCapture && reinterpret_cast<HWND>(lParam) != m_hWnd) {
        if (m_pCapture->style & kPaneButton)
            m_pCapture->state |= kPaneStateRaised;
        InvalidatePane(*m_pCapture);
        m_pCapture = nullptr;
    }
    return Default();
}

// Window messages.

LRESULT CQxStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    // The bar is a UTF-16 window: an 8-bit sender's text arrives converted.
    for (int l = 0; l < GetLineCount(); ++l) {
        // The window text lives in the pane with this id, inside the line with the same id. Only
        // the first such line is considered.
        if (Line(l)->id != kMessagePaneId)
            continue;
        const int p = FindPane(l, kMessagePaneId);
        if (p < 0)
            return FALSE;
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        // Notify 1 paints before returning, so a message shows even if the thread is busy
        // afterwards. The width is not laid out again.
        SetPaneText(l, p, text ? text : L"", 1);
        // Kept as the window's text too: another process (an accessibility
        // tool) reads it without asking a thread that is busy.
        Default();
        return TRUE;
    }
    return FALSE;
}

LRESULT CQxStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    auto* out = reinterpret_cast<wchar_t*>(lParam);
    if (!out || wParam == 0)
        return 0;
    // Ends the buffer at once, so the caller reads an empty string when there is no message line.
    out[0] = 0;
    for (int l = 0; l < GetLineCount(); ++l) {
        if (Line(l)->id != kMessagePaneId)
            continue;
        // If the line lacks the pane, FindPane gives -1 and GetPaneText turns that into an empty
        // text.
        return CopyTextCut(GetPaneText(l, FindPane(l, kMessagePaneId)), out, static_cast<int>(wParam));
    }
    return 0;
}

// Counts UTF-16 units without the terminating zero, and gives -1 when there is no message line.
LRESULT CQxStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    for (int l = 0; l < GetLineCount(); ++l) {
        if (Line(l)->id != kMessagePaneId)
            continue;
        return static_cast<LRESULT>(GetPaneText(l, FindPane(l, kMessagePaneId)).size());
    }
    return -1;
}

// Takes over a font without owning it: the sender keeps it alive and deletes it. A null font is
// ignored.
LRESULT CQxStatusBar::OnSetFontBar(WPARAM wParam, LPARAM lParam) {
    if (!wParam)
        return 0;
    if (m_ownFont)
        ::DeleteObject(m_font);
    m_font = reinterpret_cast<HFONT>(wParam);
    m_ownFont = false;
    // Has to be reset before the loop below, because MeasurePane takes heights from this cache and
    // would otherwise use the old font's.
    m_textHeight = 0;
    for (Group* group : {&m_main, &m_guide})
        for (QxStatusLine& line : *group)
            for (QxStatusPane& pane : line.panes)
                MeasurePane(pane);
    Relayout(-1, lParam != 0);
    return 0;
}

LRESULT CQxStatusBar::OnGetFontBar(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_font); }

// Reports the background as erased without touching it; DoPaint covers the whole client area.
LRESULT CQxStatusBar::OnEraseBar(WPARAM, LPARAM) { return 1; }

// A new width moves the panes but does not change the lines' heights, so laying out is enough and
// the frame is not asked for a new layout.
LRESULT CQxStatusBar::OnSizeBar(WPARAM, LPARAM) {
    LayOutAll();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return Default();
}
