#pragma once
// The card view: the window of the card view control. It draws its bound
// document double-buffered at the document's zoom (paper, areas, frame
// lines, grid, margin lines, selection handles, drag outlines), and turns
// mouse and keyboard input into selections, moves and resizes, raising the
// control's events so that the program can do the work or leave it to the
// engine.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "layout/Pcx.h"
#include "layout/core/Document.h"
#include "layout/core/DocumentView.h"
#include "layout/core/FrameDrag.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/CardPainter.h"
#include "layout/win/PaintScale.h"
#include "layout/win/ViewRulers.h"

namespace qn::pcx {

// Where the view's events go. Arguments are in their listed order; the
// answer is the handler's (0: not handled, the engine does its default).
class CardViewEvents {
public:
    virtual ~CardViewEvents() = default;
    virtual long Fire(DISPID id, std::span<VARIANT> args) = 0;
    // The window is gone (the last thing the view does; the owner may delete it).
    virtual void ViewDestroyed() {}
};

// Event numbers of the card view control.
enum CardViewEvent : DISPID {
    kEventContextMenu = 4,
    kEventCharFormat = 8,
    kEventCaret = 9,
    kEventDropFiles = 12,
    kEventStatusHint = 21,
    kEventInquiry = 24,
    kEventMayCopy = 44,
    kEventDuplicated = 45,
    kEventFrameChanged = 46,
    kEventUndo = 48,
    kEventSelectionChanged = 49,
    kEventNextRecord = 50,
    kEventDoubleClick = 51,
    kEventZoom = 52,
    kEventTipText = 55,
    kEventTextEditing = 56,
};

// The kinds of the caret event (9) the editor raises.
inline constexpr long kCaretMoved = 6;
inline constexpr long kCaretTextChanged = 10;

// Commands the program sends while text is edited in place.
enum CardViewTextCommand : UINT {
    kTextDelete = 49192,
    kTextCopy = 49193,
    kTextCut = 49194,
    kTextPaste = 49195,
};

class CardView final : public DocumentView, public DocumentEvents {
public:
    static constexpr wchar_t kClassName[] = L"PORTACD.PostCardView";
    // The margin of grey around the paper, in pixels.
    static constexpr int kMargin = 12;
    // The layout guides' colour (dashed).
    static constexpr COLORREF kLayoutGuideColour = RGB(0, 128, 255);
    // The program's delete command, which the Delete key posts to the main window.
    static constexpr UINT kDeleteCommand = 32785;

    explicit CardView(CardViewEvents& events);
    ~CardView() override;
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    HWND Create(HWND parent, const RECT& rect, UINT id, DWORD style);
    HWND Window() const { return window_; }

    // Binds the document (the view then draws it and takes its events);
    // false for a handle that is no live document.
    bool Attach(PCXDOC handle);
    void Detach();
    Document* Bound() const { return document_; }

    // The zoom in percent the view draws at (the record's, or the fit).
    int ZoomPercent() const;
    PaintScale Scale() const;
    // The flap of the card's envelope as the view shows it; none for other cards.
    std::optional<FlapOutline> Flap() const;
    // Paints what the window shows into dc (client coordinates).
    void PaintTo(HDC dc, const RECT& client);
    // The room the shown rulers take (the record's words for them).
    RulerInsets Rulers() const;
    // The client area less the rulers: where the card is drawn.
    RECT CardArea() const;
    // Whether a client point lies on a ruler.
    bool OnRuler(POINT at) const;
    // The tip of the frame at a client point, as the program gives it
    // (event 55); empty when there is no frame or the program gives none.
    std::wstring TipTextAt(POINT at);
    // Where the view is scrolled to, in pixels from the paper's far top left.
    POINT ScrollPosition() const { return scroll_; }
    // Cancels a drag and lets the mouse go.
    void ResetMode();
    // The area whose text is edited in place, or -1.
    int EditedArea() const;
    // Starts or ends editing the text of a text frame in place (event 56).
    bool StartEditing(int index);
    void EndEditing();

    // The answers the view gives the command status (its context's
    // callback): 1 paste states (1 frames, 2 text only, 0 nothing),
    // 10 the document title (out: wchar_t[260]), 11 the selected object
    // (out: IUnknown*, none without embedded objects), 12 a verb's name,
    // 1003 whether the selected object is of the ProgID in `in` (out: int),
    // 1120 undo steps in the low and redo steps in the high 16 bits (out: int).
    // 0 answered, -1 not.
    long StatusCallback(int code, const void* in, void* out);

    // DocumentView
    void Redraw() override;
    void OnSize() override;
    void Scroll(int dx, int dy) override;
    void ResetInputMode(int areaIndex) override;
    void RaiseInquiry(std::uint32_t code, std::int32_t style, std::int32_t value) override;
    void DocumentClosing() override;
    bool NextRecord() override;
    void CharFormatChanged() override;
    void* NativeWindow() const override { return window_; }

    // DocumentEvents
    int UndoEvent(bool restore) override;
    void SelectionChanged() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    struct Drag {
        bool pressed = false;
        bool moving = false;  // past the threshold
        POINT start{};
        POINT now{};
        DragPart part = DragPart::None;
        int handleArea = -1;  // the resized area
        bool rubberBand = false;
        DragKeys keys;
    };

    void OnButtonDown(POINT at, WPARAM keys);
    void OnMouseMove(POINT at, WPARAM keys);
    void OnButtonUp(POINT at, WPARAM keys);
    void OnDoubleClick(POINT at);
    void OnContextMenu(POINT at, bool fromKeyboard);
    void OnWheel(int delta, WPARAM keys);
    void OnKey(WPARAM key);
    void OnChar(WPARAM ch);
    void OnDrop(HDROP drop);
    // A scroll bar's request (WM_HSCROLL, WM_VSCROLL).
    void OnScrollBar(int bar, int request);
    // The paper's size in pixels at the view's zoom, an envelope's flap included.
    SIZE PaperPixels() const;
    // The card and its flap in page units.
    SIZE ShownSheet() const;
    // Shows the scroll bars the record asks for and sets their ranges.
    void UpdateScrollBars();
    // The tooltip: one tool over the whole client area, its text asked for
    // when it is about to show; a move onto another frame takes the old tip away.
    void MakeTip();
    void TrackTip(POINT at);
    bool OnTextKey(WPARAM key);
    void OnTextCommand(UINT command);
    void OnComposition(LPARAM what);
    void PaintCaret(HDC dc, const PaintScale& scale);

    // The topmost shown area under the client point, or -1.
    int AreaAt(POINT at) const;
    PcxRect FrameRect(int index) const;
    // The rectangle the current drag gives the area.
    PcxRect DraggedFrame(int index) const;
    std::vector<int> Selected() const;
    // Offers the program the frame's new rectangle (event 46); when it leaves
    // it, the engine takes it into the record itself.
    void ChangeFrame(int index, const PcxRect& rect);
    void ChangeFrames(const std::vector<std::pair<int, PcxRect>>& frames);
    void Duplicate(const std::vector<std::pair<int, PcxRect>>& copies);
    long Fire(DISPID id, std::span<VARIANT> args);
    long Fire(DISPID id) { return Fire(id, {}); }
    // The editor's caret moved (kind 6) or its text changed (10): event 8
    // first when the format at the caret is another, then event 9.
    void ReportCaret(long kind);
    // Event 8 when the format at the caret differs from the one last told.
    void ReportCaretFormat();
    void PaintGuides(HDC dc, const PaintScale& scale, const std::vector<text::AreaDisplay>& areas);
    void PaintSelection(HDC dc, const PaintScale& scale);
    void UpdateBuffer(const RECT& client);

    CardViewEvents& events_;
    HWND window_ = nullptr;
    PCXDOC handle_ = nullptr;
    Document* document_ = nullptr;
    CardPainter painter_;
    Drag drag_;
    POINT scroll_{0, 0};
    bool updatingBars_ = false;
    HWND tip_ = nullptr;
    std::wstring tipText_;
    int tipArea_ = -1;
    HDC buffer_ = nullptr;
    HBITMAP bufferBitmap_ = nullptr;
    HGDIOBJ bufferOld_ = nullptr;
    SIZE bufferSize_{0, 0};
    std::int32_t editingFrame_ = -1;  // frame id
    std::u16string composition_;      // what the input method is composing
    std::vector<std::int64_t> caretFormat_;  // the format at the caret last told (event 8)
};

}  // namespace qn::pcx
