/*
 * Fills a toolbar from a table of buttons and keeps their enabled and checked state in step with a
 * command target. CreateBox comes first and sets the sizes and pictures; Rebuild then replaces the
 * buttons when they differ from the table, and UpdateButtons asks the target about them one by
 * one, with ToolBoxCmdUI carrying the answers back by command id. ButtonOf is the one translation
 * from a table entry to a TBBUTTON, so comparing and adding cannot disagree.
 */
#include "services/panes/ToolBox.h"

#include <commctrl.h>

#include "framework/FwCmdTarget.h"

namespace {

// Enabling and checks of one button of a tool box.
class ToolBoxCmdUI : public CFwCmdUI {
public:
    explicit ToolBoxCmdUI(CToolBox& box) : m_box(box) {}
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        m_box.EnableButton(static_cast<int>(m_nID), on);
    }
    void SetCheck(int check) override {
        int state = m_box.GetState(static_cast<int>(m_nID));
        // A negative state means the box has no button of this id; its bits must not be used as a
        // state.
        if (state < 0)
            return;
        // Checked sets bit 0x01; clear takes 0x01 and 0x10; indeterminate sets 0x10 only.
        state &= ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        // An enabled, checked button (0x05) set to 2 drops 0x01 and gains 0x10, giving 0x14; the
        // enabled bit survives.
        state |= check == 1 ? TBSTATE_CHECKED : check == 2 ? TBSTATE_INDETERMINATE : 0;
        m_box.SetState(static_cast<int>(m_nID), static_cast<UINT>(state));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}

private:
    CToolBox& m_box;
};

}  // namespace

INT_PTR GetToolButtonCommandAt(POINT screen, TOOLINFOA* info, HWND toolbar) {
    if (!toolbar || !::IsWindow(toolbar))
        return -1;
    // Item rectangles are in the toolbar's client coordinates, so the point is converted once
    // before the loop.
    POINT pt = screen;
    ::ScreenToClient(toolbar, &pt);
    const int count = static_cast<int>(::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        RECT rect{};
        // The button must be read before its style and state are tested. PtInRect leaves out the
        // right and bottom edges, so a shared edge belongs to the next button.
        if (!::SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)) ||
            (button.fsStyle & BTNS_SEP) || (button.fsState & TBSTATE_HIDDEN) ||
            !::SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)) ||
            !::PtInRect(&rect, pt))
            continue;
        if (info)
            info->uId = static_cast<UINT_PTR>(button.idCommand);
        return button.idCommand;
    }
    return -1;
}

BOOL CToolBox::CreateBox(CFwWnd* parent, UINT id, DWORD style, const RECT& rect) {
    if (!Create(style | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, rect,
                 parent, id))
        return FALSE;
    // The toolbar needs the picture size before any bitmap is added.
    SetBitmapSize(CFwSize(m_sizeImage.cx, m_sizeImage.cy));
    SetButtonSize(CFwSize(m_sizeButton.cx, m_sizeButton.cy));
    if (!m_nBitmap)
        return TRUE;
    // The strip's silver, grey and white follow the button colours.
    TBADDBITMAP bitmap{::GetModuleHandleA(nullptr), m_nBitmap};
    HBITMAP mapped = ::CreateMappedBitmap(bitmap.hInst, static_cast<INT_PTR>(m_nBitmap), 0, nullptr, 0);
    if (!mapped)
        return FALSE;
    BITMAP info{};
    ::GetObjectA(mapped, sizeof info, &info);
    TBADDBITMAP own{nullptr, reinterpret_cast<UINT_PTR>(mapped)};
    // A strip 160 pixels wide with 16-pixel pictures holds 10; a width of 0 gives 0 instead of a
    // division by zero.
    const int count = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
    return SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&own)) >= 0;
}

namespace {
TBBUTTON ButtonOf(const ToolBoxButton& b) {
    TBBUTTON button{};
    // Image -2 is a button without a picture and -1 a separator; other negative values fall back
    // to picture 0.
    button.iBitmap = b.image == -2 ? I_IMAGENONE : b.image < 0 ? 0 : b.image;
    button.idCommand = static_cast<int>(b.command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = b.image == -1 ? BTNS_SEP : BTNS_BUTTON;
    return button;
}
}  // namespace

bool CToolBox::Holds(const ToolBoxButtons& buttons) const {
    if (GetButtonCount() != static_cast<int>(buttons.size()))
        return false;
    // The state is left out of the comparison because UpdateButtons changes it after the buttons
    // are added.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const TBBUTTON wanted = ButtonOf(buttons[i]);
        TBBUTTON held{};
        if (!GetButton(static_cast<int>(i), &held) || held.iBitmap != wanted.iBitmap ||
            held.idCommand != wanted.idCommand || held.fsStyle != wanted.fsStyle)
            return false;
    }
    return true;
}

bool CToolBox::Rebuild(const std::optional<ToolBoxButtons>& buttons) {
    // A switch and the card's current frame ask for the same buttons in turn:
    // each rebuild lays the box out and paints it again.
    if (buttons && Holds(*buttons))
        return true;
    // Deleting from the end keeps the remaining indexes valid.
    for (int i = GetButtonCount() - 1; i >= 0; --i)
        DeleteButton(i);
    if (!buttons)
        return false;
    for (const ToolBoxButton& b : *buttons) {
        TBBUTTON button = ButtonOf(b);
        AddButtons(1, &button);
    }
    return true;
}

void CToolBox::UpdateButtons(CFwCmdTarget* target, BOOL disableIfNoHandler) {
    ToolBoxCmdUI state(*this);
    state.m_pOther = this;
    const int count = GetButtonCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        // Separators and buttons with command 0 have nothing to ask the target.
        if (!GetButton(i, &button) || (button.fsStyle & BTNS_SEP) || button.idCommand == 0)
            continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(target, disableIfNoHandler);
    }
}
