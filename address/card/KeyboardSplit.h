#pragma once
// CKeyboardSplit: a pane's room split in two, the scrolled content above
// (a card or the sender screen, in a CCardScrollHost) and the strip below
// where the on-screen keyboard docks, as high as the keyboard or hidden.
#include <windows.h>

#include <functional>

#include "address/card/CardContainer.h"
#include "address/card/CardScroller.h"
#include "framework/FwWnd.h"

class CKeyboardSplit;

// The window that holds the scrolled content; the content's own notices
// (its size changed, a control to bring into sight) are its to follow.
class CCardScrollHost : public CFwWnd {
public:
    explicit CCardScrollHost(CKeyboardSplit& split) : m_split(split) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CKeyboardSplit& m_split;
};

class CKeyboardSplit : public IKeyboardStrip {
public:
    static constexpr UINT kStripTemplate = 1136;

    CKeyboardSplit() : m_host(*this) {}
    CKeyboardSplit(const CKeyboardSplit&) = delete;
    CKeyboardSplit& operator=(const CKeyboardSplit&) = delete;

    // The scroll host and the strip (hidden) as children of view.
    bool Create(CFwWnd& view);
    CCardScrollHost& ScrollHost() { return m_host; }
    // The content the host scrolls. fit runs after the room was laid out
    // and before the bars are worked out (a content that fills the room
    // takes its size there).
    void SetContent(HWND content, std::function<void()> fit = {});
    CCardScroller& Scroller() { return m_scroller; }
    // After the view's size or the strip's height changed.
    void LayOut();
    int StripHeight() const { return m_stripHeight; }

    HWND KeyboardStrip() override { return m_strip; }
    void SetKeyboardStripHeight(int height) override;

private:
    CCardScrollHost m_host;
    HWND m_view = nullptr;
    HWND m_strip = nullptr;
    int m_stripHeight = 0;
    CCardScroller m_scroller;
    std::function<void()> m_fit;
};
