#pragma once
// What the engine asks of the view a document is bound to (the card view
// control on Windows). Calls that need a view fail while none is bound.
#include <cstdint>

namespace qn::pcx {

class Document;

class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The document changed in a way the view must show.
    virtual void Redraw() = 0;
    // The view's window changed size or the sheet was switched.
    virtual void OnSize() = 0;
    // One step (a tenth of the visible extent) left/right (dx) or up/down (dy).
    virtual void Scroll(int dx, int dy) = 0;
    // Text editing of the area starts: the input mode goes back to the frame's own.
    virtual void ResetInputMode(int areaIndex) = 0;
    // Asks the program (event 24); the answer comes back through the
    // document's inquiryAnswer while the event runs.
    virtual void RaiseInquiry(std::uint32_t code, std::int32_t style, std::int32_t value) = 0;
    // The document goes: the view lets go of it.
    virtual void DocumentClosing() = 0;
    // Inside a print run, after each card: whether another record follows
    // (event 50); the program makes it current before answering yes.
    // Without a view there is none.
    virtual bool NextRecord() { return false; }
    // A character-format command changed the edited text's formats.
    virtual void CharFormatChanged() {}
    // The view's window (an HWND), that an object's program opens over.
    virtual void* NativeWindow() const { return nullptr; }
};

// The program's answer to an inquiry (event 24), or fallback when it gave
// none (codes it only shows) or no view is bound.
std::int32_t Inquire(Document& document, std::uint32_t code, std::int32_t style, std::int32_t value,
                     std::int32_t fallback);

}  // namespace qn::pcx
