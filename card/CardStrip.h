#pragma once
// CCardStrip: the strip under the card in the card window: three small tool
// bars (their buttons come from the main frame's command bars) and a text,
// laid out by the strip's width.
#include <windows.h>

#include "services/panes/W2Dialog.h"
#include "card/ToolBarStatusHelp.h"

class CCardStrip : public CW2Dialog {
public:
    static constexpr UINT kTemplateId = 511;
    static constexpr UINT kTextId = 6335;
    static constexpr UINT kFirstBarId = 6003;  // 6003, 6004, 6005

    // Where the parts of a strip of that size go; the text is hidden where
    // it has no room or while the address list shows its print panel.
    struct Placement {
        RECT bars[3];
        bool textShown;
        int textLeft;
        int textWidth;
    };
    static Placement Layout(int width, int height, bool wide, bool printPanel);

    explicit CCardStrip(CFwWnd* parent = nullptr) : CW2Dialog(kTemplateId, parent) {
        m_wDialogOptions |= kDialogNoWindowless;  // the text box is moved by its window
    }
    // Places the bars and the text for the strip's size and the frame's
    // mode (the last bar is wider on the back).
    void LayOut();
    HWND GetBar(int n) const { return n >= 0 && n < 3 ? m_bars[n] : nullptr; }
    CToolBarStatusHelp& StatusHelp() { return m_statusHelp; }
    // The bars' buttons show their prompts in the status bar.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    FW_DECLARE_MESSAGE_MAP()

private:
    HWND m_bars[3] = {};
    CToolBarStatusHelp m_statusHelp;
};
