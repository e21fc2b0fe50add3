/*
 * Shows one document in a child window and turns mouse, key, input method, scroll and drop
 * messages into edits or into events for the program. WindowProc finds the view through the
 * window's user data, and Handle passes the message to the method for it. Changes end in Redraw,
 * which invalidates the window, and WM_PAINT then draws everything into a buffer with the geometry
 * of Scale. The methods share document_, drag_, scroll_ and editingFrame_. Events go out through
 * Fire, and a handler may close the document during one, so document_ has to be tested again
 * before it is used after an event.
 */
#include "layout/win/CardView.h"

#include "misc/win/WindowsX.h"
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <cstring>
#include <string_view>

#include <imm.h>

#include "layout/PcxCharFormatAttr.h"
#include "layout/core/Engine.h"
#include "layout/core/FlapOutline.h"
#include "layout/core/PageExtent.h"
#include "layout/core/FrameClipboard.h"
#include "layout/core/RecordText.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/FrameTextEditing.h"
#include "layout/text/LayoutGuides.h"
#include "layout/win/DroppedFiles.h"

namespace qn::pcx {
namespace {

constexpr int kDragThreshold = 3;     // pixels before a press becomes a drag
constexpr int kHandlePixels = 3;      // half the size of a selection handle
constexpr std::int32_t kNudge = 10;   // an arrow key moves 0.1 mm
constexpr int kZoomStep = 10;         // percent per wheel notch
constexpr int kMinZoom = 10, kMaxZoom = 800;
constexpr std::int32_t kPictureAreaType = 5;
constexpr wchar_t kPictureControlProgId[] = L"QN.PictureCtrl.1";

VARIANT Short(int value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I2;
    v.iVal = static_cast<SHORT>(value);
    return v;
}

VARIANT Long(long value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT Bool(bool value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

DragKeys KeysOf(WPARAM keys) { return {(keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0}; }

// The class is registered on the first call and the answer is kept for later ones, as a second
// RegisterClassW with the same name would fail.
bool Registered()
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK and OnDoubleClick would not
        // run.
        wc.style = CS_DBLCLKS;
        // Create puts the view's own procedure on the window once it exists, so messages sent
        // during creation get the default handling.
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        wc.lpszClassName = CardView::kClassName;
        return RegisterClassW(&wc) != 0;
    }();
    return registered;
}

}  // namespace

CardView::CardView(CardViewEvents& events) : events_(events) {}

CardView::~CardView()
{
    Detach();
    if (window_) {
        // With the user data cleared, WindowProc finds no view for the messages DestroyWindow
        // sends. WM_NCDESTROY then does not reach Handle, which would report ViewDestroyed in the
        // middle of the destructor.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (buffer_) {
        // A bitmap cannot be deleted while a DC has it selected, so the DC's first bitmap goes
        // back in before the other two are freed.
        SelectObject(buffer_, bufferOld_);
        DeleteObject(bufferBitmap_);
        DeleteDC(buffer_);
    }
}

HWND CardView::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    if (!Registered())
        return nullptr;
    window_ = CreateWindowExW(0, kClassName, L"", style | WS_CHILD | WS_CLIPSIBLINGS, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window_) {
        // The user data is set before the procedure, so that the first message WindowProc gets
        // already finds its view.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CardView::WindowProc));
        DragAcceptFiles(window_, TRUE);
        MakeTip();
    }
    return window_;
}

// The whole client area is one tool, not one for each frame. Which frame the tip speaks for is
// worked out when the tip asks for its text, so frames can move without the control being told.
// The view works without a tip if the control cannot be made.
void CardView::MakeTip()
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tip control watches the window's mouse messages itself, so none have to be relayed to
    // it.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = 1;
    GetClientRect(window_, &tool.rect);
    // The control asks for the text with TTN_GETDISPINFOW, which Handle answers from TipTextAt.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Addresses and item lists are long: the tip wraps them.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

// To the control the pointer never leaves its single tool, so a tip for one frame would stay up
// over the next. It is taken down here when the frame under the pointer changes; a ruler and bare
// ground both count as -1.
void CardView::TrackTip(POINT at)
{
    const int area = OnRuler(at) ? -1 : AreaAt(at);
    if (area == tipArea_)
        return;
    tipArea_ = area;
    if (tip_)
        SendMessageW(tip_, TTM_POP, 0, 0);
}

// Asks the program for the text of the frame under the pointer. The result is empty over a ruler
// or bare ground, while a button is held, and when the program does not handle the event or sets
// no string.
std::wstring CardView::TipTextAt(POINT at)
{
    const int area = document_ && !OnRuler(at) && !drag_.pressed ? AreaAt(at) : -1;
    if (area < 0)
        return {};
    BSTR text = nullptr;
    VARIANT out;
    VariantInit(&out);
    // Passed by reference: the handler puts its own BSTR into text, and the view then owns it.
    out.vt = VT_BSTR | VT_BYREF;
    out.pbstrVal = &text;
    VARIANT args[] = {Long(document_->AreaAt(area)->Live().frameId), out};
    const long given = Fire(kEventTipText, args);
    std::wstring tip = given && text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    // The text was copied by its stored length, so the BSTR can go. SysFreeString accepts null,
    // the case when nothing was set.
    SysFreeString(text);
    return tip;
}

// Looks the handle up before letting go of anything, so an unknown handle leaves the present
// document attached. A document has one view: if another one shows it, that one is detached first
// and this one then takes over both of its pointers.
bool CardView::Attach(PCXDOC handle)
{
    Document* document = Engine::Instance().Find(handle);
    if (!document)
        return false;
    Detach();
    if (document->view && document->view != this)
        document->view->DocumentClosing();
    document_ = document;
    handle_ = handle;
    document->view = this;
    document->events = this;
    scroll_ = {0, 0};
    Redraw();
    return true;
}

// Ends the drag and the text editing while the document is still attached, since EndEditing marks
// the area and raises an event. A handler of that event may itself detach the document, hence the
// second test of document_. Calling it with nothing attached does no harm.
void CardView::Detach()
{
    ResetMode();
    if (document_ && EditedArea() >= 0)
        EndEditing();
    editingFrame_ = -1;
    composition_.clear();
    if (document_) {
        // The pointers are cleared only if they still name this view; another view may have taken
        // the document over.
        if (document_->view == this)
            document_->view = nullptr;
        if (document_->events == this)
            document_->events = nullptr;
    }
    document_ = nullptr;
    handle_ = nullptr;
    Redraw();
}

void CardView::DocumentClosing()
{
    Detach();
}

std::optional<FlapOutline> CardView::Flap() const
{
    if (!document_)
        return std::nullopt;
    const PcxDocumentData& r = document_->Record();
    constexpr int kPaperClass = 31, kEnvelopeClass = 4;
    // A document without a paper has a negative id, which is not looked up and counts as no
    // envelope.
    const bool envelope = r.paperId >= 0 && Engine::Instance().Dictionary().Behavior(r.paperId, kPaperClass) == kEnvelopeClass;
    return EnvelopeFlapOutline(r, envelope);
}

SIZE CardView::ShownSheet() const
{
    if (!document_)
        return {0, 0};
    const PageSize page = PageExtent(document_->Record());
    return {page.width, page.height};
}

// Gives the document's own percentage if zoom by percent is on, otherwise the largest zoom at
// which the page and its margins fit. fitMode 1 fits the width and 3 the length; other modes take
// the smaller of the two. Both ways stay within 10 to 800, and 100 stands in where there is
// nothing to measure.
int CardView::ZoomPercent() const
{
    if (!document_)
        return 100;
    const PcxDocumentData& r = document_->Record();
    if (r.zoomByPercent == 1 && r.zoomPercent > 0)
        return std::clamp(r.zoomPercent, kMinZoom, kMaxZoom);
    const RECT area = CardArea();
    const LONG width = area.right - area.left, length = area.bottom - area.top;
    // The card and its flap fit the window.
    const SIZE sheet = ShownSheet();
    const std::int32_t w = sheet.cx, h = sheet.cy;
    if (w <= 0 || h <= 0 || width <= 2 * kMargin || length <= 2 * kMargin)
        return 100;
    const double at100 = PaintScale::Of(100, 96).pixelsPerUnit;
    const double byWidth = (width - 2 * kMargin) / (w * at100);
    const double byLength = (length - 2 * kMargin) / (h * at100);
    const double fit = r.fitMode == 1 ? byWidth : r.fitMode == 3 ? byLength : std::min(byWidth, byLength);
    // The cast cuts off the fraction, so the page does not come out larger than the room for it: a
    // fit of 0.837 gives 83, not 84.
    return std::clamp(static_cast<int>(fit * 100), kMinZoom, kMaxZoom);
}

// Maps page units to client pixels for painting and for hit tests alike, so both must take it from
// here to agree.
PaintScale CardView::Scale() const
{
    PaintScale scale = PaintScale::Of(ZoomPercent(), 96);
    const RECT area = CardArea();
    const LONG width = area.right - area.left, length = area.bottom - area.top;
    // A page smaller than the window sits in its middle; a larger one
    // scrolls. An envelope's opened flap is part of the page.
    const SIZE sheet = ShownSheet();
    const double pw = scale.Length(sheet.cx), ph = scale.Length(sheet.cy);
    // A page 500 pixels wide in an area of 800 starts 150 from the area's left, and the scroll
    // position plays no part. Once page and margins are wider than the area, the left margin less
    // the scroll position places it. Each axis decides for itself.
    scale.originX = area.left + (pw + 2 * kMargin <= width ? (width - pw) / 2 : kMargin - scroll_.x);
    scale.originY = area.top + (ph + 2 * kMargin <= length ? (length - ph) / 2 : kMargin - scroll_.y);
    return scale;
}

RulerInsets CardView::Rulers() const
{
    if (!document_)
        return {};
    const PcxDocumentData& r = document_->Record();
    return {r.verticalRuler ? kRulerPixels : 0, r.horizontalRuler ? kRulerPixels : 0};
}

// CardArea leaves the rulers out, so a point left of it or above it lies on one.
bool CardView::OnRuler(POINT at) const
{
    const RECT area = CardArea();
    return at.x < area.left || at.y < area.top;
}

RECT CardView::CardArea() const
{
    RECT client{};
    if (window_)
        GetClientRect(window_, &client);
    const RulerInsets rulers = Rulers();
    // In a window narrower than the ruler the left edge stops at the right one, which gives an
    // empty area instead of a negative width.
    client.left = std::min(client.right, client.left + rulers.left);
    client.top = std::min(client.bottom, client.top + rulers.top);
    return client;
}

SIZE CardView::PaperPixels() const
{
    if (!document_)
        return {0, 0};
    const PaintScale scale = PaintScale::Of(ZoomPercent(), 96);
    const SIZE sheet = ShownSheet();
    return {std::lround(scale.Length(sheet.cx)), std::lround(scale.Length(sheet.cy))};
}

// Brings the bars in line with the document's settings, the zoom and the window size, and pulls
// scroll_ back into range. Redraw calls it before it invalidates, so other methods may leave a
// position that is too large.
void CardView::UpdateScrollBars()
{
    // ShowScrollBar resizes the client area, and the WM_SIZE that follows comes back here through
    // OnSize and Redraw. The flag stops that inner call.
    if (!window_ || updatingBars_)
        return;
    updatingBars_ = true;
    const PcxDocumentData* r = document_ ? &document_->Record() : nullptr;
    // Showing or hiding a bar resizes the client area: that first, then the ranges.
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    const bool horizontal = r && r->horizontalScrollBar != 0, vertical = r && r->verticalScrollBar != 0;
    // ShowScrollBar is called only when the window's style differs from the wish, which spares a
    // resize on each redraw.
    if (((style & WS_HSCROLL) != 0) != horizontal)
        ShowScrollBar(window_, SB_HORZ, horizontal);
    if (((style & WS_VSCROLL) != 0) != vertical)
        ShowScrollBar(window_, SB_VERT, vertical);
    const RECT area = CardArea();
    const SIZE paper = PaperPixels();
    const LONG extentX = paper.cx + 2 * kMargin, extentY = paper.cy + 2 * kMargin;
    const LONG pageX = std::max(0L, area.right - area.left), pageY = std::max(0L, area.bottom - area.top);
    // The position stays inside what can be scrolled (after a zoom or a resize too).
    scroll_.x = std::clamp(scroll_.x, 0L, std::max(0L, extentX - pageX));
    scroll_.y = std::clamp(scroll_.y, 0L, std::max(0L, extentY - pageY));
    // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, because the
    // document's settings decide whether a bar is there.
    SCROLLINFO info{sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (horizontal) {
        // The range includes its last value, hence the 1 taken off. For an extent of 1000 and a
        // page of 400, nMax is 999 and the thumb stops at 999 - 400 + 1 = 600, the same limit the
        // clamp above gives.
        info.nMax = static_cast<int>(extentX - 1);
        info.nPage = static_cast<UINT>(pageX);
        info.nPos = static_cast<int>(scroll_.x);
        SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    }
    if (vertical) {
        info.nMax = static_cast<int>(extentY - 1);
        info.nPage = static_cast<UINT>(pageY);
        info.nPos = static_cast<int>(scroll_.y);
        SetScrollInfo(window_, SB_VERT, &info, TRUE);
    }
    updatingBars_ = false;
}

void CardView::OnScrollBar(int bar, int request)
{
    if (!document_)
        return;
    // The position is read from the bar, since the scroll message itself carries only 16 bits of
    // it.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, bar, &info);
    // The cases below write straight into scroll_. Page down and bottom may overshoot;
    // UpdateScrollBars brings the value back when Redraw runs.
    LONG& position = bar == SB_HORZ ? scroll_.x : scroll_.y;
    const LONG page = static_cast<LONG>(info.nPage);
    switch (request) {
    case SB_LINEUP: Scroll(bar == SB_HORZ ? -1 : 0, bar == SB_VERT ? -1 : 0); return;
    case SB_LINEDOWN: Scroll(bar == SB_HORZ ? 1 : 0, bar == SB_VERT ? 1 : 0); return;
    case SB_PAGEUP: position = std::max(0L, position - page); break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    Redraw();
}

// Only marks the window for painting, so several calls in a row cost one WM_PAINT. With no
// document the window is refreshed regardless, which clears away the card after Detach.
void CardView::Redraw()
{
    // While the program has automatic redraw off, it redraws when it turns it on.
    if (window_ && (!document_ || document_->modes.autoRedrawOff == 0)) {
        UpdateScrollBars();
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void CardView::OnSize()
{
    if (tip_) {
        // The tip's tool has a fixed rectangle, so it has to be given the new client area or tips
        // would fail in the part that was added.
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = 1;
        GetClientRect(window_, &tool.rect);
        SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    Redraw();
}

void CardView::Scroll(int dx, int dy)
{
    if (!window_ || !document_)
        return;
    // One step is a tenth of what is shown; Redraw keeps the position in range.
    const RECT area = CardArea();
    // An area 800 pixels wide moves 80 a step. The minimum of 1 keeps a window under 10 pixels
    // from standing still.
    scroll_.x += dx * std::max(1L, (area.right - area.left) / 10);
    scroll_.y += dy * std::max(1L, (area.bottom - area.top) / 10);
    scroll_.x = std::max(0L, scroll_.x);
    scroll_.y = std::max(0L, scroll_.y);
    Redraw();
}

void CardView::ResetInputMode(int)
{
    // Text frames are typed in Japanese: the input method on, full-width hiragana.
    if (!window_)
        return;
    if (HIMC context = ImmGetContext(window_)) {
        DWORD conversion = 0, sentence = 0;
        ImmGetConversionStatus(context, &conversion, &sentence);
        // Only the conversion mode is replaced; the sentence mode just read goes back as the user
        // had it.
        ImmSetConversionStatus(context, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, sentence);
        ImmSetOpenStatus(context, TRUE);
        ImmReleaseContext(window_, context);
    }
}

void CardView::RaiseInquiry(std::uint32_t code, std::int32_t style, std::int32_t value)
{
    VARIANT args[] = {Long(static_cast<long>(code)), Long(style), Long(value)};
    Fire(kEventInquiry, args);
}

// Asks the program to make the next record current and waits for its answer. PrintCards calls it
// after the copies of each record and stops at the first no.
bool CardView::NextRecord()
{
    VARIANT answer;
    VariantInit(&answer);
    // Starts as no, so a print run ends if no handler fills it in.
    VARIANT_BOOL next = VARIANT_FALSE;
    answer.vt = VT_BOOL | VT_BYREF;
    answer.pboolVal = &next;
    VARIANT args[] = {Long(0), answer, Short(0)};
    Fire(kEventNextRecord, args);
    return next != VARIANT_FALSE;
}

int CardView::UndoEvent(bool restore)
{
    VARIANT args[] = {Bool(restore)};
    return static_cast<int>(Fire(kEventUndo, args));
}

void CardView::SelectionChanged()
{
    Fire(kEventSelectionChanged);
    Redraw();
}

namespace {

// The attribute groups of event 8, in its flag order (the last three unused).
std::vector<std::int64_t> CaretFormatGroups(const PcxCharFormatAttr& f)
{
    const std::u16string_view face = f.fontName.ToText().View();
    // The values are put side by side as integers so that two states can be compared group by
    // group. The size is held in thousandths, so 10.5 becomes 10500, and the font name is hashed
    // and mixed with the two standard flags into one last value.
    return {f.bold,
            f.italic,
            f.shadow,
            std::llround(f.size * 1000.0),
            f.ratioA,
            f.ratioB,
            f.underline,
            f.fill,
            f.rotation,
            f.color,
            f.shadowColor,
            f.fillColor,
            static_cast<std::int64_t>(std::hash<std::u16string_view>{}(face)) ^ (f.fontIsStandard << 1) ^
                f.sizeIsStandard};
}

}  // namespace

void CardView::CharFormatChanged()
{
    ReportCaretFormat();
}

// Tells the program which groups of the caret's character format differ from the last report, and
// stays silent if none do. It needs a frame in editing; caretFormat_ holds what was last reported.
void CardView::ReportCaretFormat()
{
    if (!handle_ || EditedArea() < 0)
        return;
    PcxCharFormatAttr attributes{};
    if (!PCX_GetCharacterFormatAttribute(handle_, &attributes))
        return;  // not formatted character by character
    std::vector<std::int64_t> groups = CaretFormatGroups(attributes);
    if (groups == caretFormat_)
        return;
    VARIANT args[16];
    // There are 13 groups for 16 flags, so the last three are false. After StartEditing has
    // emptied caretFormat_, each of the 13 counts as changed, and the program gets a full first
    // report.
    for (std::size_t i = 0; i < std::size(args); ++i)
        args[i] = Bool(i < groups.size() && (i >= caretFormat_.size() || groups[i] != caretFormat_[i]));
    // Stored before the event goes out, so that a handler which leads back here is compared with
    // the new state and does not cause the same report again.
    caretFormat_ = std::move(groups);
    Fire(kEventCharFormat, args);
}

// The format goes out before the caret event. That first event may end the editing or close the
// document; Fire then returns without sending if no document is left.
void CardView::ReportCaret(long kind)
{
    if (EditedArea() < 0)
        return;
    ReportCaretFormat();
    VARIANT args[] = {Long(kind)};
    Fire(kEventCaret, args);
}

// Sends an event to the program and hands back its answer. Without a document it returns 0, which
// ChangeFrame and Duplicate read as not handled.
long CardView::Fire(DISPID id, std::span<VARIANT> args)
{
    if (!document_)
        return 0;
    // The handler may close the document; it goes when this call ends.
    Engine::BusyScope busy(document_);
    return events_.Fire(id, args);
}

void CardView::ResetMode()
{
    const bool wasDragging = drag_.moving;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // Handle would call this method again if drag_.pressed were still set.
    drag_ = Drag{};
    if (window_ && GetCapture() == window_)
        ReleaseCapture();
    if (wasDragging)
        Redraw();
}

// Goes from the last area to the first, so where frames overlap the one with the higher index
// wins. Hidden frames are passed over, points on the border count as inside, and -1 means no
// frame.
int CardView::AreaAt(POINT at) const
{
    if (!document_)
        return -1;
    const PaintScale scale = Scale();
    const std::int32_t x = scale.PageX(at.x), y = scale.PageY(at.y);
    for (int i = document_->AreaCount() - 1; i >= 0; --i) {
        if (!document_->IsShown(i))
            continue;
        const PcxRect r = FrameRect(i);
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return i;
    }
    return -1;
}

// While a new rectangle is being offered to the program it stands in viewRects under the frame's
// id and takes the place of the recorded one. The index must be valid.
PcxRect CardView::FrameRect(int index) const
{
    const Area* area = document_->AreaAt(index);
    const auto it = document_->viewRects.find(area->Live().frameId);
    return it != document_->viewRects.end() ? it->second : area->Live().rect;
}

std::vector<int> CardView::Selected() const
{
    std::vector<int> selected;
    for (int i = 0; document_ && i < document_->AreaCount(); ++i)
        if (document_->IsSelected(i))
            selected.push_back(i);
    return selected;
}

// Works from the frame's unchanged rectangle and the whole way from the press to the pointer, so
// rounding does not add up from one mouse move to the next. A move shifts whichever frame is asked
// for; with a handle, only the frame it belongs to changes.
PcxRect CardView::DraggedFrame(int index) const
{
    const PaintScale scale = Scale();
    const std::int32_t dx = scale.Units(drag_.now.x - drag_.start.x);
    const std::int32_t dy = scale.Units(drag_.now.y - drag_.start.y);
    const PcxRect start = FrameRect(index);
    if (drag_.part == DragPart::Move)
        return DraggedRect(start, DragPart::Move, dx, dy, drag_.keys, document_->modes.frameResizeType);
    if (index != drag_.handleArea)
        return start;
    return DraggedRect(start, drag_.part, dx, dy, drag_.keys, document_->modes.frameResizeType);
}

// Decides what a drag will do before any movement: a handle of a selected frame comes first, then
// the frame under the pointer, then a rubber band on bare ground. Nothing in the document's layout
// changes until the button is released.
void CardView::OnButtonDown(POINT at, WPARAM keys)
{
    if (!document_)
        return;
    SetFocus(window_);
    if (tip_)
        SendMessageW(tip_, TTM_POP, 0, 0);
    // A press on a ruler does nothing to the card.
    if (OnRuler(at))
        return;
    // With the capture the window also gets the moves and the release that happen outside it.
    SetCapture(window_);
    drag_ = Drag{};
    drag_.pressed = true;
    drag_.start = drag_.now = at;
    drag_.keys = KeysOf(keys);
    const PaintScale scale = Scale();
    const std::int32_t x = scale.PageX(at.x), y = scale.PageY(at.y);
    // The reach of a handle is 4 pixels turned into page units, so it feels the same at each zoom;
    // it does not fall below one unit.
    const std::int32_t grip = std::max<std::int32_t>(1, scale.Units(kHandlePixels + 1));
    // A handle of a selected frame first, topmost first.
    for (int i = document_->AreaCount() - 1; i >= 0; --i) {
        if (!document_->IsSelected(i))
            continue;
        const DragPart part = HitFrame(FrameRect(i), x, y, grip);
        if (part != DragPart::None && part != DragPart::Move) {
            drag_.part = part;
            drag_.handleArea = i;
            return;
        }
    }
    const int hit = AreaAt(at);
    // Pressing anywhere but in the edited frame ends the editing. That raises an event, so the
    // document is tested again before going on.
    if (EditedArea() >= 0 && hit != EditedArea())
        EndEditing();
    if (!document_)
        return;
    if (hit >= 0 && hit == EditedArea())
        return;  // a click inside the edited frame stays in the text
    if (hit < 0) {
        // A plain press on bare ground drops the selection at once. With Shift or Ctrl it stays,
        // and OnButtonUp adds what the band encloses.
        drag_.rubberBand = true;
        if (!drag_.keys.shift && !drag_.keys.ctrl && !Selected().empty())
            document_->ReleaseSelection();
        return;
    }
    drag_.part = DragPart::Move;
    // A press on a frame that is already selected leaves the selection alone, so that all of its
    // frames can be dragged together.
    if (!document_->IsSelected(hit)) {
        if (drag_.keys.shift || drag_.keys.ctrl)
            document_->Select(hit, true);
        else
            document_->SelectOnly({hit});
    }
}

// Without a button down it only keeps the tip up to date. During a press it records the pointer
// and the keys; PaintSelection draws the dragged outlines from them.
void CardView::OnMouseMove(POINT at, WPARAM keys)
{
    if (!drag_.pressed) {
        if (document_)
            TrackTip(at);
        return;
    }
    if (!document_)
        return;
    drag_.now = at;
    drag_.keys = KeysOf(keys);
    // Moving by 3 pixels is still a click, 4 in either direction starts a drag. Once started it
    // stays a drag, even if the pointer returns to where it began.
    if (!drag_.moving && std::abs(at.x - drag_.start.x) <= kDragThreshold &&
        std::abs(at.y - drag_.start.y) <= kDragThreshold)
        return;
    if (!drag_.moving) {
        drag_.moving = true;
        if (!drag_.rubberBand && document_->modes.autoRedrawOff == 0) {
            VARIANT args[] = {Long(DragHint(drag_.part, document_->modes.frameResizeType))};
            Fire(kEventStatusHint, args);
        }
    }
    Redraw();
}

// Finishes what OnButtonDown began. A rubber band sets the selection, a move with Ctrl held
// copies, and other drags change the frames; a press that did not become a drag ends here without
// a change.
void CardView::OnButtonUp(POINT at, WPARAM keys)
{
    if (!drag_.pressed || !document_) {
        ResetMode();
        return;
    }
    drag_.now = at;
    drag_.keys = KeysOf(keys);
    // ResetMode empties drag_, so the rest of the method works from this copy.
    const Drag drag = drag_;
    // The dragged rectangles are taken before the drag ends.
    std::vector<std::pair<int, PcxRect>> moved;
    if (drag.moving && !drag.rubberBand) {
        // A move takes each selected frame along, a handle only the frame it sits on.
        for (int i : drag.part == DragPart::Move ? Selected() : std::vector<int>{drag.handleArea})
            moved.emplace_back(i, DraggedFrame(i));
    }
    PcxRect band{};
    if (drag.moving && drag.rubberBand) {
        const PaintScale scale = Scale();
        // Smaller and larger coordinates are sorted out, so a band drawn up and to the left works
        // like any other.
        band = {scale.PageX(std::min(drag.start.x, at.x)), scale.PageY(std::min(drag.start.y, at.y)),
                scale.PageX(std::max(drag.start.x, at.x)), scale.PageY(std::max(drag.start.y, at.y))};
    }
    ResetMode();
    if (!drag.moving)
        return;
    if (drag.rubberBand) {
        std::vector<int> inside = drag.keys.shift || drag.keys.ctrl ? Selected() : std::vector<int>{};
        for (int i = 0; i < document_->AreaCount(); ++i) {
            // A frame has to lie wholly within the band. The search in inside keeps one that was
            // already selected from being listed twice.
            const PcxRect r = FrameRect(i);
            if (document_->IsShown(i) && r.left >= band.left && r.right <= band.right && r.top >= band.top &&
                r.bottom <= band.bottom && std::find(inside.begin(), inside.end(), i) == inside.end())
                inside.push_back(i);
        }
        document_->SelectOnly(inside);
        return;
    }
    if (document_->modes.autoRedrawOff == 0) {
        VARIANT restore[] = {Long(0)};
        Fire(kEventStatusHint, restore);
    }
    if (drag.part == DragPart::Move && drag.keys.ctrl) {
        // Ctrl+drag copies the frames to where they were dragged.
        Duplicate(moved);
        return;
    }
    ChangeFrames(moved);
}

// Gives several frames new rectangles, for a drag as well as for the arrow keys. The indexes must
// be valid on entry; after that only the ids are relied on.
void CardView::ChangeFrames(const std::vector<std::pair<int, PcxRect>>& frames)
{
    // Each frame by its id: a handler may change the list meanwhile.
    std::vector<std::pair<std::int32_t, PcxRect>> byId;
    for (const auto& [index, rect] : frames)
        byId.emplace_back(document_->AreaAt(index)->Live().frameId, rect);
    // One drag or arrow key, one undo step, whatever the program records for
    // each frame it takes the rectangle of.
    Document* document = document_;
    // Keeps the document alive through the loop, so that GroupUndo(false) can still be called on
    // the local pointer after a handler has closed it and document_ is null.
    Engine::BusyScope busy(document);
    document->GroupUndo(true);
    for (const auto& [frameId, rect] : byId) {
        if (!document_)
            break;
        const int index = document_->IndexOfFrameId(frameId);
        if (index >= 0)
            ChangeFrame(index, rect);
    }
    document->GroupUndo(false);
}

// Has the program copy frames, one event for each, under ids chosen here. The rectangles are the
// ones the frames were dragged to; the sources stay where they are.
void CardView::Duplicate(const std::vector<std::pair<int, PcxRect>>& copies)
{
    VARIANT mayCopy;
    VariantInit(&mayCopy);
    // Starts as no, so nothing is copied unless a handler allows it.
    VARIANT_BOOL allowed = VARIANT_FALSE;
    mayCopy.vt = VT_BOOL | VT_BYREF;
    mayCopy.pboolVal = &allowed;
    VARIANT ask[] = {mayCopy};
    // The program says whether every selected frame may be copied.
    Fire(kEventMayCopy, ask);
    if (allowed == VARIANT_FALSE || !document_)
        return;
    // Each copy gets its frame id and rectangle here; the program makes the
    // area and takes the rectangle with PCX_GetFrameRectZuri.
    std::vector<std::pair<std::int32_t, std::int32_t>> sources;  // type, frame id
    for (const auto& [index, rect] : copies)
        sources.emplace_back(document_->AreaAt(index)->Live().areaType, document_->AreaAt(index)->Live().frameId);
    // One drag, one undo step, however many frames it copies.
    Document* document = document_;
    Engine::BusyScope busy(document);
    document->GroupUndo(true);
    std::vector<std::int32_t> made;
    for (std::size_t i = 0; i < copies.size() && document_; ++i) {
        const std::int32_t newId = document_->NewFrameId();
        // Has to be in place before the event, because the handler asks for the rectangle by the
        // new id while it makes the area.
        document_->viewRects[newId] = copies[i].second;
        VARIANT args[] = {Short(sources[i].first), Long(sources[i].second), Long(newId)};
        const long handled = Fire(kEventDuplicated, args);
        if (!document_)
            break;
        document_->viewRects.erase(newId);  // the program's area has the rectangle now, or there is none
        // Both indexes are looked up after the event, as the new area may have shifted the others.
        // A copy the program did not handle or did not add is left out.
        const int copy = document_->IndexOfFrameId(newId);
        const int source = document_->IndexOfFrameId(sources[i].second);
        if (!handled || copy < 0)
            continue;
        // The program copies the record; the picture and the rest of the
        // frame's content come along here.
        if (source >= 0)
            document_->AreaAt(copy)->TakeContentOf(*document_->AreaAt(source));
        made.push_back(newId);
    }
    document->GroupUndo(false);
    if (!document_)
        return;
    // The copies are where the user dropped them, and selected.
    std::vector<int> selection;
    // The ids are turned into indexes only now that the last copy is in the list.
    for (std::int32_t id : made)
        if (const int index = document_->IndexOfFrameId(id); index >= 0)
            selection.push_back(index);
    if (!selection.empty())
        document_->SelectOnly(selection);
    Redraw();
}

// Offers a frame's new rectangle to the program and applies it here if the program does not handle
// the event. Either way the entry in viewRects is gone at the end, and FrameRect gives the
// recorded rectangle again.
void CardView::ChangeFrame(int index, const PcxRect& rect)
{
    Area* area = document_->AreaAt(index);
    const std::int32_t frameId = area->Live().frameId;
    // From here on FrameRect returns the new rectangle, so a redraw during the event already shows
    // the frame in its new place.
    document_->viewRects[frameId] = rect;
    VARIANT args[] = {Short(area->Live().areaType), Long(frameId)};
    const long handled = Fire(kEventFrameChanged, args);
    if (!document_)
        return;
    // The handler may have removed the frame or changed the order of the list, so the old index
    // cannot be used.
    const int now = document_->IndexOfFrameId(frameId);
    if (!handled && now >= 0 && document_->viewRects.count(frameId)) {
        // Nobody took the rectangle: the engine records and lays the frame out itself.
        text::MoveFrameTo(*document_, now, rect, &Engine::Instance().Dictionary(), text::EngineMetrics());
    }
    document_->viewRects.erase(frameId);
    Redraw();
}

void CardView::OnDoubleClick(POINT at)
{
    if (!document_ || OnRuler(at))
        return;
    const int hit = AreaAt(at);
    if (hit < 0) {
        // With no frame hit, the id is -1 and the type 0x8000, which a 16-bit VARIANT holds as
        // -32768.
        VARIANT args[] = {Short(0x8000), Long(-1)};
        Fire(kEventDoubleClick, args);
        return;
    }
    // The frame is selected before the program hears of the double click, so a handler that looks
    // at the selection finds this frame in it.
    if (!document_->IsSelected(hit))
        document_->SelectOnly({hit});
    if (!document_)
        return;
    const PcxAreaRecord& r = document_->AreaAt(hit)->Live();
    VARIANT args[] = {Short(r.areaType), Long(r.frameId)};
    Fire(kEventDoubleClick, args);
}

void CardView::OnContextMenu(POINT at, bool fromKeyboard)
{
    if (!document_)
        return;
    if (!fromKeyboard && OnRuler(at))
        return;
    POINT screen = at;
    // 1 stands for bare ground, 16 for a frame under the pointer, and 18 for the keyboard with
    // something selected.
    int kind = 1;
    if (fromKeyboard) {
        const std::vector<int> selected = Selected();
        kind = selected.empty() ? 1 : 18;
        RECT client{};
        GetClientRect(window_, &client);
        // A menu key brings no pointer position, so the middle of the window is used.
        screen = {client.right / 2, client.bottom / 2};
    } else {
        const int hit = AreaAt(at);
        if (hit >= 0) {
            kind = 16;
            // A right click inside the selection keeps it, so the menu can act on all of it;
            // elsewhere the clicked frame is selected alone.
            if (!document_->IsSelected(hit))
                document_->SelectOnly({hit});
            if (!document_)
                return;
        }
    }
    ClientToScreen(window_, &screen);
    VARIANT args[] = {Long(kind), Long(screen.x), Long(screen.y)};
    Fire(kEventContextMenu, args);
}

void CardView::OnWheel(int delta, WPARAM keys)
{
    if (!document_)
        return;
    // Whole notches only: a delta of 240 gives 2 and one of 60 gives 0, which is ignored.
    const int notches = delta / WHEEL_DELTA;
    if (notches == 0)
        return;
    if (keys & MK_CONTROL) {
        if (document_->modes.autoRedrawOff > 0)
            return;
        // The program sets the zoom it wants; the view does not zoom by itself.
        const int zoom = std::clamp(ZoomPercent() + notches * kZoomStep, kMinZoom, kMaxZoom);
        VARIANT args[] = {Long(zoom)};
        Fire(kEventZoom, args);
        return;
    }
    // Turning the wheel forward gives a positive delta and has to move towards the start, hence
    // the minus. Shift turns it sideways.
    if (keys & MK_SHIFT)
        Scroll(-notches, 0);
    else
        Scroll(0, -notches);
}

void CardView::OnKey(WPARAM key)
{
    // While a text frame is edited, OnTextKey gets the key first. Arrows and Delete then work on
    // the text and do not move or delete the frame.
    if (!document_ || OnTextKey(key))
        return;
    std::int32_t dx = 0, dy = 0;
    const PcxDocumentData& r = document_->Record();
    // The grid's interval is the step only if the grid is shown, snapping is on and the interval
    // is positive; otherwise it is 10 units.
    const std::int32_t step = r.gridShown && r.gridSnap && r.gridInterval > 0 ? r.gridInterval : kNudge;
    switch (key) {
    case VK_LEFT: dx = -step; break;
    case VK_RIGHT: dx = step; break;
    case VK_UP: dy = -step; break;
    case VK_DOWN: dy = step; break;
    case VK_DELETE:
        // The program's own delete command applies its rules (addressee
        // frames are hidden, not deleted).
        if (!Selected().empty())
            PostMessageW(GetAncestor(window_, GA_ROOT), WM_COMMAND, kDeleteCommand, 0);
        return;
    default:
        return;
    }
    std::vector<std::pair<int, PcxRect>> nudged;
    for (int i : Selected()) {
        const PcxRect f = FrameRect(i);
        // Opposite sides shift by the same amount, so the size stays as it was.
        nudged.emplace_back(i, PcxRect{f.left + dx, f.top + dy, f.right + dx, f.bottom + dy});
    }
    ChangeFrames(nudged);
}

// Answers a query whose code also decides what out points to: an int, a text buffer or an
// interface pointer. It returns 0 when it has written an answer, and -1 for an unknown code, a
// null out or no document.
long CardView::StatusCallback(int code, const void* in, void* out)
{
    if (!document_ || !out)
        return -1;
    switch (code) {
    case 1: {
        // Frames on the clipboard win over text: 1 for frames, 2 for text alone, 0 for neither.
        const bool frames = TheFrameClipboard().HasFrames();
        *static_cast<int*>(out) = frames ? 1 : IsClipboardFormatAvailable(CF_UNICODETEXT) ? 2 : 0;
        return 0;
    }
    case 10: {
        const std::u16string_view title = TextView(document_->Record().title.text);
        auto* text = static_cast<wchar_t*>(out);
        // The caller's buffer must hold MAX_PATH characters, which is 260: up to 259 of the title
        // and the closing null.
        const std::size_t n = std::min<std::size_t>(title.size(), MAX_PATH - 1);
        std::copy_n(title.begin(), n, text);
        text[n] = L'\0';
        return 0;
    }
    case 11:
        // Embedded objects are not hosted: no frame has an object to give.
        *static_cast<IUnknown**>(out) = nullptr;
        return 0;
    case 1003: {
        if (!in)
            return -1;
        // Picture frames stand for the picture control: the selection is of
        // that kind when it holds one. No other control kind is hosted.
        bool picture = false;
        if (std::wstring_view(static_cast<const wchar_t*>(in)) == kPictureControlProgId)
            for (int i : Selected())
                if (const Area* area = document_->AreaAt(i); area && area->Live().areaType == kPictureAreaType)
                    picture = true;
        *static_cast<int*>(out) = picture ? 1 : 0;
        return 0;
    }
    // Two counts in one int, undo in the low 16 bits and redo above them. Three undo steps and two
    // redo steps give 3 + 2 * 65536 = 131075. Each count is capped at 65535 so that it cannot
    // spill into the other.
    case 1120:
        *static_cast<int*>(out) = std::min(document_->UndoCount(), 0xFFFF) | std::min(document_->RedoCount(), 0xFFFF) << 16;
        return 0;
    default:
        return -1;
    }
}

void CardView::OnDrop(HDROP drop)
{
    POINT at{};
    DragQueryPoint(drop, &at);
    std::vector<std::wstring> paths = PathsOfDrop(drop);
    // Frees the drop handle, so the point and the paths are read before it.
    DragFinish(drop);
    if (!document_ || paths.empty())
        return;
    // The program puts pictures into frames and opens the other files.
    const PaintScale scale = Scale();
    auto* files = new DroppedFiles(std::move(paths));
    VARIANT list;
    VariantInit(&list);
    list.vt = VT_DISPATCH;
    list.pdispVal = files;
    long count = 0;
    VARIANT countOut;
    VariantInit(&countOut);
    DISPPARAMS none{};
    // The count is read from the list itself through its property 1, and stays 0 if that call
    // fails.
    if (SUCCEEDED(files->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &countOut, nullptr, nullptr)))
        count = countOut.lVal;
    // The program gets the drop point in page units, so it need not know the zoom or the scroll
    // position.
    VARIANT args[] = {Short(static_cast<int>(count)), list, Long(scale.PageX(at.x)), Long(scale.PageY(at.y))};
    Fire(kEventDropFiles, args);
    // Gives up the view's own reference. By COM's rules a handler that wants to keep the list
    // holds one of its own.
    files->Release();
}

// The edited frame is remembered by id and its index looked up on each call, so editing survives
// changes in the order of the areas. -1 means that nothing is edited, that the frame is gone or
// that no document is attached.
int CardView::EditedArea() const
{
    return document_ && editingFrame_ >= 0 ? document_->IndexOfFrameId(editingFrame_) : -1;
}

// Only an area of type 6 with an id of 0 or more can be edited. Editing in another frame is ended
// first, so the program gets its end event before the new start event.
bool CardView::StartEditing(int index)
{
    const Area* area = document_ ? document_->AreaAt(index) : nullptr;
    if (!area || area->Live().areaType != 6 || area->Live().frameId < 0)
        return false;
    if (EditedArea() >= 0)
        EndEditing();
    editingFrame_ = area->Live().frameId;
    // Emptied so that the first format report in this frame names each group as changed.
    caretFormat_.clear();
    text::StartTyping(*document_, index);
    VARIANT args[] = {Bool(true), Long(editingFrame_)};
    Fire(kEventTextEditing, args);
    Redraw();
    // The handler may have ended the editing or closed the document, so the answer is what holds
    // now; OnChar goes on to type only if it is true.
    return document_ && EditedArea() >= 0;
}

void CardView::EndEditing()
{
    const int index = EditedArea();
    const std::int32_t frameId = editingFrame_;
    // Cleared before the event, so that a handler which ends editing again finds nothing to do.
    // The id is kept in frameId for the event.
    editingFrame_ = -1;
    composition_.clear();
    // The frame is gone or nothing was edited, so there is no area to mark and no event to send.
    if (index < 0)
        return;
    document_->AreaAt(index)->textSelection.editing = false;
    VARIANT args[] = {Bool(false), Long(frameId)};
    Fire(kEventTextEditing, args);
    Redraw();
}

void CardView::OnChar(WPARAM ch)
{
    if (!document_)
        return;
    int index = EditedArea();
    // Control characters and 0x7F are not text. Ctrl+C, for instance, arrives as character 3 and
    // falls through to the return below.
    const bool printable = ch >= 0x20 && ch != 0x7F;
    if (index < 0) {
        // Typing into the one selected text frame starts editing it.
        const std::vector<int> selected = Selected();
        if (!printable || selected.size() != 1 || !StartEditing(selected.front()))
            return;
        index = EditedArea();
    }
    if (ch == 0x1B) {
        EndEditing();
        return;
    }
    // Backspace deletes before the caret and Enter puts in a carriage return and a line feed.
    // Delete sends no character and is handled in OnTextKey.
    if (ch == u'\b')
        text::DeleteAtCaret(*document_, index, false);
    else if (ch == u'\r')
        text::TypeText(*document_, index, u"\r\n");
    else if (printable)
        text::TypeText(*document_, index, std::u16string(1, static_cast<char16_t>(ch)));
    else
        return;
    Redraw();
    ReportCaret(kCaretTextChanged);
}

// Returns true if the key belongs to the text. OnKey takes over on false, which is also the answer
// when no frame is being edited.
bool CardView::OnTextKey(WPARAM key)
{
    const int index = EditedArea();
    if (index < 0)
        return false;
    // In vertical writing the up and down arrows go along the text, in horizontal writing left and
    // right do. The other pair leaves the caret where it is but is still taken, so that it does
    // not nudge the frame.
    const bool vertical = document_->AreaAt(index)->Live().writingDirection == 1;
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    int step = 0;
    switch (key) {
    case VK_DELETE:
        text::DeleteAtCaret(*document_, index, true);
        Redraw();
        ReportCaret(kCaretTextChanged);
        return true;
    case VK_UP: step = vertical ? -1 : 0; break;
    case VK_DOWN: step = vertical ? 1 : 0; break;
    case VK_LEFT: step = vertical ? 0 : -1; break;
    case VK_RIGHT: step = vertical ? 0 : 1; break;
    default: return false;
    }
    if (step)
        text::MoveCaret(*document_, index, step, extend);
    Redraw();
    if (step)
        ReportCaret(kCaretMoved);
    return true;
}

void CardView::OnTextCommand(UINT command)
{
    const int index = EditedArea();
    if (index < 0)
        return;
    if (command == kTextCopy || command == kTextCut) {
        const std::u16string selected = text::SelectedText(*document_, index);
        if (!selected.empty() && OpenClipboard(window_)) {
            EmptyClipboard();
            if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (selected.size() + 1) * sizeof(char16_t))) {
                std::memcpy(GlobalLock(block), selected.c_str(), (selected.size() + 1) * sizeof(char16_t));
                GlobalUnlock(block);
                // Once SetClipboardData succeeds, the block belongs to the system and must not be
                // freed; only a refused one is freed here.
                if (!SetClipboardData(CF_UNICODETEXT, block))
                    GlobalFree(block);
            }
            CloseClipboard();
        }
    }
    // Cut with nothing selected leaves the text alone, whereas Delete then removes at the caret.
    if (command == kTextDelete || (command == kTextCut && !text::SelectedText(*document_, index).empty())) {
        text::DeleteAtCaret(*document_, index, true);
    } else if (command == kTextPaste && OpenClipboard(window_)) {
        std::u16string pasted;
        if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* at = static_cast<const char16_t*>(GlobalLock(block))) {
                const std::size_t most = GlobalSize(block) / sizeof(char16_t);
                // The text ends at the first null, or at the end of the block if it has none, so
                // nothing past the block is read.
                pasted.assign(at, std::find(at, at + most, u'\0'));
                GlobalUnlock(block);
            }
        }
        // The clipboard is closed before the text is typed in, so other programs are not kept
        // waiting for the layout.
        CloseClipboard();
        if (!pasted.empty())
            text::TypeText(*document_, index, pasted);
    }
    Redraw();
    if (command != kTextCopy)
        ReportCaret(kCaretTextChanged);
}

// Keeps a copy of the text still being composed, for PaintCaret to draw. A message without
// GCS_COMPSTR leaves it as it is.
void CardView::OnComposition(LPARAM what)
{
    if (!(what & GCS_COMPSTR))
        return;
    composition_.clear();
    if (HIMC context = ImmGetContext(window_)) {
        // The first call only asks for the length, which comes in bytes: 6 bytes are 3 characters.
        const LONG bytes = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
        if (bytes > 0) {
            composition_.resize(static_cast<std::size_t>(bytes) / sizeof(char16_t));
            ImmGetCompositionStringW(context, GCS_COMPSTR, composition_.data(), static_cast<DWORD>(bytes));
        }
        ImmReleaseContext(window_, context);
    }
    Redraw();
}

// Draws the caret of the edited frame, moves the input method's window to it and shows the text
// being composed. Without an edited frame it draws nothing.
void CardView::PaintCaret(HDC dc, const PaintScale& scale)
{
    const int index = EditedArea();
    if (index < 0)
        return;
    const Area* area = document_->AreaAt(index);
    // The caret stands after the glyph of the character before it.
    const std::size_t before = text::GlyphsBeforeCaret(*document_, index);
    const GlyphRun* run = nullptr;
    const Glyph* glyph = nullptr;
    std::size_t seen = 0;
    for (const GlyphRun& r : area->display.runs) {
        for (const Glyph& g : r.glyphs) {
            // Glyphs are counted across the runs, and the last one with a number below before is
            // kept. With before = 3 that is glyph 2, counted from 0; with 0 none is kept and the
            // caret goes to the frame's start.
            if (seen++ < before) {
                run = &r;
                glyph = &g;
            }
        }
    }
    const PcxRect& frame = area->Live().rect;
    const bool vertical = area->Live().writingDirection == 1;
    // Without a glyph to measure, the frame's character size is used, but at least 100 units, so
    // the caret can be seen.
    const std::int32_t size = run ? run->size : std::max(100, area->Live().charSize);
    POINT from{}, to{};
    // In vertical text the caret is a level line under the glyph, otherwise an upright one at its
    // right edge.
    if (glyph && vertical) {
        from = {scale.X(glyph->x), scale.Y(glyph->y + glyph->height)};
        to = {scale.X(glyph->x + glyph->width), from.y};
    } else if (glyph) {
        from = {scale.X(glyph->x + glyph->width), scale.Y(glyph->y)};
        to = {from.x, scale.Y(glyph->y + glyph->height)};
    } else if (vertical) {
        // Vertical text begins at the top right inside the margins, horizontal text at the top
        // left.
        from = {scale.X(frame.right - area->Live().margins.right - size), scale.Y(frame.top + area->Live().margins.top)};
        to = {scale.X(frame.right - area->Live().margins.right), from.y};
    } else {
        from = {scale.X(frame.left + area->Live().margins.left), scale.Y(frame.top + area->Live().margins.top)};
        to = {from.x, scale.Y(frame.top + area->Live().margins.top + size)};
    }
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    SelectObject(dc, old);
    DeleteObject(pen);
    if (HIMC context = ImmGetContext(window_)) {
        // Tells the input method where the caret is, so that its own window opens there.
        COMPOSITIONFORM form{CFS_POINT, from, {}};
        ImmSetCompositionWindow(context, &form);
        ImmReleaseContext(window_, context);
    }
    if (composition_.empty())
        return;
    // What the input method composes, underlined at the caret until it is taken.
    LOGFONTW lf{};
    // A negative height asks for the size of the characters themselves, not of the line. Eight
    // pixels is the least, so the text can be read at a small zoom.
    lf.lfHeight = -std::max(8, static_cast<int>(std::lround(scale.Length(size))));
    lf.lfUnderline = TRUE;
    lf.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const COLORREF oldColour = SetBkColor(dc, RGB(255, 255, 224));
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    // The cast holds because wchar_t and char16_t are both 16 bits wide on Windows.
    ExtTextOutW(dc, from.x, from.y, ETO_OPAQUE, nullptr, reinterpret_cast<const wchar_t*>(composition_.c_str()),
                static_cast<UINT>(composition_.size()), nullptr);
    SetBkColor(dc, oldColour);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void CardView::PaintGuides(HDC dc, const PaintScale& scale, const std::vector<text::AreaDisplay>& areas)
{
    const PcxDocumentData& r = document_->Record();
    // Grid and centre lines belong to the card, not to an envelope's flap.
    const PcxRect card = CardRectOnPage(r);
    // A grid whose lines would fall less than 4 pixels apart is not drawn; it would cover the card
    // and cost a call for each point.
    if (r.gridShown && r.gridInterval > 0 && scale.Length(r.gridInterval) >= 4) {
        // 0 means no colour was set and gives a pale blue. The mask drops the top byte, which GDI
        // would not take as part of an RGB value.
        const COLORREF colour = r.gridColor ? static_cast<COLORREF>(r.gridColor) & 0xFFFFFF : RGB(192, 192, 255);
        // Starts one interval in and stops short of the far edge, so none fall on the border: a
        // height of 1000 and an interval of 250 give 250, 500 and 750.
        for (std::int32_t y = card.top + r.gridInterval; y < card.bottom; y += r.gridInterval) {
            for (std::int32_t x = card.left + r.gridInterval; x < card.right; x += r.gridInterval) {
                if (r.gridPattern == 2) {
                    HPEN pen = CreatePen(PS_SOLID, 1, colour);
                    HGDIOBJ old = SelectObject(dc, pen);
                    // LineTo leaves out its end point, so -2 to +3 draws five pixels with the grid
                    // point in the middle.
                    MoveToEx(dc, scale.X(x) - 2, scale.Y(y), nullptr);
                    LineTo(dc, scale.X(x) + 3, scale.Y(y));
                    MoveToEx(dc, scale.X(x), scale.Y(y) - 2, nullptr);
                    LineTo(dc, scale.X(x), scale.Y(y) + 3);
                    SelectObject(dc, old);
                    DeleteObject(pen);
                } else {
                    SetPixel(dc, scale.X(x), scale.Y(y), colour);
                }
            }
        }
    }
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, dotted);
    // With the null brush Rectangle draws only an outline; the default white brush would paint
    // over the card.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    if (r.viewKind != 2) {
        const PcxRect& p = r.printRect;
        if (p.right > p.left && p.bottom > p.top)
            Rectangle(dc, scale.X(p.left), scale.Y(p.top), scale.X(p.right) + 1, scale.Y(p.bottom) + 1);
    }
    if (r.centreLineShown) {
        const std::int32_t midX = (card.left + card.right) / 2, midY = (card.top + card.bottom) / 2;
        MoveToEx(dc, scale.X(midX), scale.Y(card.top), nullptr);
        LineTo(dc, scale.X(midX), scale.Y(card.bottom));
        MoveToEx(dc, scale.X(card.left), scale.Y(midY), nullptr);
        LineTo(dc, scale.X(card.right), scale.Y(midY));
    }
    // Frame lines: every frame's outline, hidden ones too, in the editing view.
    if (r.frameLinesShown && r.viewKind != 2) {
        for (int i = 0; i < document_->AreaCount(); ++i) {
            const PcxRect f = FrameRect(i);
            Rectangle(dc, scale.X(f.left), scale.Y(f.top), scale.X(f.right) + 1, scale.Y(f.bottom) + 1);
        }
    }
    // While a layout dialog is open: where its settings put each item.
    if (r.viewKind != 2) {
        HPEN guide = CreatePen(PS_DASH, 1, kLayoutGuideColour);
        SelectObject(dc, guide);
        for (const PcxRect& box : text::LayoutGuideBoxes(*document_, areas))
            Rectangle(dc, scale.X(box.left), scale.Y(box.top), scale.X(box.right) + 1, scale.Y(box.bottom) + 1);
        // The dotted pen goes back in first, since a pen cannot be deleted while it is selected.
        SelectObject(dc, dotted);
        DeleteObject(guide);
    }
    SetBkMode(dc, oldBk);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(dotted);
}

// Outlines the selected frames with eight handles each, and draws the rubber band if there is one.
// Its sizes are in pixels, so they do not grow with the zoom.
void CardView::PaintSelection(HDC dc, const PaintScale& scale)
{
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN outline = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, outline);
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    for (int i : Selected()) {
        // During a drag the outline follows the pointer, while the frame itself stays where the
        // document has it until the button is released.
        const PcxRect f = drag_.moving && !drag_.rubberBand ? DraggedFrame(i) : FrameRect(i);
        const int l = scale.X(f.left), t = scale.Y(f.top), r = scale.X(f.right), b = scale.Y(f.bottom);
        Rectangle(dc, l, t, r + 1, b + 1);
        const POINT handles[] = {{l, t}, {(l + r) / 2, t}, {r, t}, {r, (t + b) / 2},
                                 {r, b}, {(l + r) / 2, b}, {l, b}, {l, (t + b) / 2}};
        for (const POINT& p : handles) {
            // FillRect leaves out the right and bottom edge, so 3 + 1 + 3 makes a square of 7
            // pixels centred on the point.
            const RECT h{p.x - kHandlePixels, p.y - kHandlePixels, p.x + kHandlePixels + 1, p.y + kHandlePixels + 1};
            FillRect(dc, &h, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }
    if (drag_.moving && drag_.rubberBand) {
        // The band is kept in client pixels, so it is drawn without the page scale.
        Rectangle(dc, std::min(drag_.start.x, drag_.now.x), std::min(drag_.start.y, drag_.now.y),
                  std::max(drag_.start.x, drag_.now.x) + 1, std::max(drag_.start.y, drag_.now.y) + 1);
    }
    SetBkMode(dc, oldBk);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(outline);
}

// Paints from back to front: background, shadow, flap, card, guides, selection, caret. The rulers
// come last, so that they lie over whatever was drawn in their strips. The areas are laid out anew
// on each paint, so an edit needs only a Redraw to show.
void CardView::PaintTo(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    if (!document_)
        return;
    const PaintScale scale = Scale();
    const PcxDocumentData& r = document_->Record();
    const PageSize page = PageExtent(r);
    const PcxRect card = CardRectOnPage(r);
    // Drawn before the card and set 3 pixels down and to the right, so it shows along those two
    // edges.
    const RECT shadow{scale.X(card.left) + 3, scale.Y(card.top) + 3, scale.X(card.right) + 3, scale.Y(card.bottom) + 3};
    FillRect(dc, &shadow, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    // An envelope's open flap beside its card; printing leaves it out.
    if (const std::optional<FlapOutline> flap = Flap())
        painter_.PaintFlap(dc, scale, *flap);
    const auto areas = text::CardDisplay(*document_, &Engine::Instance().Dictionary(), text::EngineMetrics());
    {
        // Nothing is drawn outside the page.
        const int saved = SaveDC(dc);
        // The clip covers the card alone and is undone right after, so handles and guides may
        // reach past the page.
        IntersectClipRect(dc, scale.X(0), scale.Y(0), scale.X(page.width), scale.Y(page.height));
        // The underlay is a drawing aid: the print image leaves it out.
        painter_.PaintCard(dc, scale, *document_, areas, r.viewKind != 2);
        RestoreDC(dc, saved);
    }
    PaintGuides(dc, scale, areas);
    if (r.viewKind != 2)
        PaintSelection(dc, scale);
    PaintCaret(dc, scale);
    // The rulers measure the card, as the frame dialogs do: 0 at its corner.
    PaintScale onCard = scale;
    // Only the origin moves to the card's corner; the pixels per unit stay, so the marks fit the
    // zoom.
    onCard.originX = scale.X(card.left);
    onCard.originY = scale.Y(card.top);
    PaintRulers(dc, client, Rulers(), onCard, card.right - card.left, card.bottom - card.top);
}

// The buffer is kept between paints and replaced only when the client area outgrows it in width or
// height. One of 1000 by 700 still serves a window of 800 by 600.
void CardView::UpdateBuffer(const RECT& client)
{
    if (buffer_ && bufferSize_.cx >= client.right && bufferSize_.cy >= client.bottom)
        return;
    if (buffer_) {
        SelectObject(buffer_, bufferOld_);
        DeleteObject(bufferBitmap_);
        DeleteDC(buffer_);
    }
    HDC screen = GetDC(window_);
    buffer_ = CreateCompatibleDC(screen);
    // An empty client area still gets a bitmap of 1 by 1.
    bufferSize_ = {std::max(1L, client.right), std::max(1L, client.bottom)};
    // Made to match the screen DC: a new memory DC holds a one-colour bitmap, and one made to
    // match that would lose the colours.
    bufferBitmap_ = CreateCompatibleBitmap(screen, bufferSize_.cx, bufferSize_.cy);
    bufferOld_ = SelectObject(buffer_, bufferBitmap_);
    ReleaseDC(window_, screen);
}

LRESULT CALLBACK CardView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* view = reinterpret_cast<CardView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The case before Create has set the user data and after the destructor has cleared it.
    if (!view)
        return DefWindowProcW(window, message, wParam, lParam);
    return view->Handle(message, wParam, lParam);
}

LRESULT CardView::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Means something only for mouse messages. The macros keep the sign, which is needed when a
    // captured drag goes left of the window or above it.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    // Says the background is done, because the buffer covers the whole client area; erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        RECT client{};
        GetClientRect(window_, &client);
        // Drawn whole into the buffer, then shown at once: no flicker.
        UpdateBuffer(client);
        PaintTo(buffer_, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer_, 0, 0, SRCCOPY);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(at, wParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(at, wParam);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(at, wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(at);
        return 0;
    case WM_RBUTTONUP:
        OnContextMenu(at, false);
        return 0;
    // Only the keyboard's request, marked by -1, is taken. Right clicks are served at
    // WM_RBUTTONUP, which is not passed on and so brings no WM_CONTEXTMENU of its own.
    case WM_CONTEXTMENU:
        if (lParam == -1)
            OnContextMenu({}, true);
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->hwndFrom == tip_ && header->code == TTN_GETDISPINFOW) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(window_, &cursor);
            // Kept in a member because the tip reads the text through the pointer after this
            // message has returned. The notice carries no position, so the cursor's present one is
            // used.
            tipText_ = TipTextAt(cursor);
            reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = tipText_.data();
        }
        return 0;
    }
    case WM_HSCROLL:
        OnScrollBar(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnScrollBar(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam), GET_KEYSTATE_WPARAM(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKey(wParam);
        return 0;
    case WM_CHAR:
        OnChar(wParam);
        return 0;
    case WM_DROPFILES:
        OnDrop(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COMMAND:
        // A high word of 0 and no control handle mark a menu command; the range check leaves the
        // other commands alone.
        if (HIWORD(wParam) == 0 && lParam == 0 && LOWORD(wParam) >= kTextDelete && LOWORD(wParam) <= kTextPaste)
            OnTextCommand(LOWORD(wParam));
        return 0;
    case WM_IME_COMPOSITION:
        OnComposition(lParam);
        // The system turns the result into characters (WM_CHAR).
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_IME_ENDCOMPOSITION:
        composition_.clear();
        Redraw();
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_GETDLGCODE:
        // Keeps a dialog around the view from using arrows and characters for its own navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the release will not arrive here and the drag is
        // dropped without a change.
        if (reinterpret_cast<HWND>(lParam) != window_ && drag_.pressed)
            ResetMode();
        return 0;
    case WM_CANCELMODE:
        ResetMode();
        return 0;
    // The last message the window gets when something else destroys it, such as its parent.
    // window_ is cleared after the default handling, so the destructor does not destroy it a
    // second time.
    case WM_NCDESTROY: {
        Detach();
        const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
        window_ = nullptr;
        // ViewDestroyed may delete this view, so the events object and the result are held in
        // locals and no member is touched after the call.
        CardViewEvents& events = events_;
        events.ViewDestroyed();
        return result;
    }
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace qn::pcx
