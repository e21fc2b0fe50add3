/*
 * Runs a common-controls toolbar as a control bar of a frame: it creates the window, fills it from
 * resources, works out its size and keeps its button states current. Buttons, states and images
 * live in the control and are read back by message when needed; this class keeps the bitmap, the
 * borders and the last floating width. Loading sets sizes and buttons before the bitmap. The
 * layout entry points meet in CalcLayout, which picks a wrap width and lets WrapButtons measure
 * the rows and, when asked, mark them in the control. Command updates reach the buttons through
 * ToolCmdUI.
 */
#include "framework/FwToolBar.h"

#include <algorithm>
#include <vector>

#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwToolBar, CFwControlBar)

FW_BEGIN_MESSAGE_MAP(CFwToolBar, CFwControlBar)
    FW_ON_WM_CREATE()
    FW_ON_WM_PAINT()
    FW_MSG_ENTRY_(WM_NCDESTROY, 0, 0, 0, FwSig_vv, void(), OnNcDestroyBar)
FW_END_MESSAGE_MAP()

namespace {

// Width in pixels, used for new separators and for those that report no width.
constexpr int kDefaultSeparator = 8;

// Update object of one button: enable and check act on the toolbar.
class ToolCmdUI : public CFwCmdUI {
public:
    void Enable(BOOL on) override {
        HWND bar = FwHwndOf(m_pOther);
        ::SendMessageA(bar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override {
        HWND bar = FwHwndOf(m_pOther);
        LRESULT state = ::SendMessageA(bar, TB_GETSTATE, m_nID, 0);
        // The control has no button with this command.
        if (state == -1) {
            return;
        }
        // TB_SETSTATE replaces the whole state, so the old bits are kept except the two that are
        // set anew; enabled, hidden and wrap marks survive.
        auto s = static_cast<UINT>(state) & ~static_cast<UINT>(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        if (check == 1) {
            s |= TBSTATE_CHECKED;
        } else if (check == 2) {
            s |= TBSTATE_INDETERMINATE;
        }
        ::SendMessageA(bar, TB_SETSTATE, m_nID, MAKELPARAM(s, 0));
    }
    // The control has no separate radio look, so a chosen option shows as a pressed button.
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}
};

}  // namespace

CFwToolBar::CFwToolBar() {
    m_cxLeftBorder = 6;
    m_cxRightBorder = 6;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CFwToolBar::~CFwToolBar() {
    // m_ctrl merely shares this bar's window handle, so it must not still hold it when it is
    // destroyed.
    m_ctrl.m_hWnd = nullptr;
    if (m_hBitmap) {
        ::DeleteObject(m_hBitmap);
    }
}

BOOL CFwToolBar::Create(CFwWnd* parent, DWORD style, UINT id) {
    // The empty rectangle keeps the borders set by the constructor.
    return CreateEx(parent, 0, style, CFwRect(0, 0, 0, 0), id);
}

BOOL CFwToolBar::CreateEx(CFwWnd* parent, DWORD ctrlStyle, DWORD style, const RECT& borders, UINT id) {
    // One non-zero edge replaces all four borders; all zeros mean "keep the present ones".
    if (borders.left || borders.top || borders.right || borders.bottom) {
        m_cxLeftBorder = borders.left;
        m_cyTopBorder = borders.top;
        m_cxRightBorder = borders.right;
        m_cyBottomBorder = borders.bottom;
    }
    // The common-controls classes must be registered before a window of that class can be created.
    FwEnsureClassesRegistered(FW_CLASS_COMMONCONTROLS);
    return CreateBar(0, TOOLBARCLASSNAMEA, style, parent, id,
                     ctrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS);
}

// Creation is the place for TB_BUTTONSTRUCTSIZE, because the control must know the size of
// TBBUTTON before buttons are added. Returning -1 makes the window creation fail.
int CFwToolBar::OnCreate(LPCREATESTRUCT cs) {
    if (CFwControlBar::OnCreate(cs) == -1) {
        return -1;
    }
    m_ctrl.m_hWnd = m_hWnd;
    // The control shows its own tips; the framework's would show a second one.
    if (::SendMessageA(m_hWnd, TB_GETTOOLTIPS, 0, 0)) {
        EnableToolTips(FALSE);
    }
    ::SendMessageA(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Button commands and tool-tip requests go straight to the frame.
    if (CFwFrameWnd* frame = FwGetTopLevelFrame(this)) {
        ::SendMessageA(m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(frame->m_hWnd), 0);
    }
    return 0;
}

// Hands painting to the control's own window procedure in place of the base class's handler.
void CFwToolBar::OnPaint() { Default(); }

void CFwToolBar::OnNcDestroyBar() {
    // The shared handle is dropped before the base handling of the window's end.
    m_ctrl.m_hWnd = nullptr;
    OnNcDestroy();
}

CFwToolBarCtrl& CFwToolBar::GetToolBarCtrl() {
    return m_ctrl;
}

BOOL CFwToolBar::LoadBitmap(UINT resId) {
    LPCSTR name = MAKEINTRESOURCEA(resId);
    HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!inst) {
        return FALSE;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(inst, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) {
        return FALSE;
    }
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    // With a null instance the second field is taken as a bitmap handle, not as a resource id. The
    // control does not take ownership, so the bitmap is kept in m_hBitmap and freed by the
    // destructor.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
    const int imageHeight = info.bmHeight;
    // Treats the strip as square images: 160 by 16 pixels gives 10. A height of 0 avoids the
    // division, and at least one image is announced below.
    const int count = imageHeight > 0 ? info.bmWidth / imageHeight : 0;
    if (::SendMessageA(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(std::max(1, count)), reinterpret_cast<LPARAM>(&add)) ==
        -1) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    if (m_hBitmap) {
        ::DeleteObject(m_hBitmap);
    }
    m_hBitmap = bitmap;
    return TRUE;
}

BOOL CFwToolBar::LoadToolBar(UINT resId) {
    // Buttons come first because LoadButtons also sets the image size, which the control accepts
    // only before bitmaps are added. If they fail, the bitmap is not loaded.
    const BOOL ok = LoadButtons(resId);
    return ok && LoadBitmap(resId);
}

BOOL CFwToolBar::LoadButtons(UINT resId) {
    LPCSTR name = MAKEINTRESOURCEA(resId);
    LPCSTR type = MAKEINTRESOURCEA(241);
    HINSTANCE inst = FwFindResourceInstance(name, type);
    HRSRC res = inst ? ::FindResourceA(inst, name, type) : nullptr;
    HGLOBAL global = res ? ::LoadResource(inst, res) : nullptr;
    const auto* data = global ? static_cast<const WORD*>(::LockResource(global)) : nullptr;
    const DWORD bytes = res ? ::SizeofResource(inst, res) : 0;
    // The resource starts with four 16-bit words: version, image width, image height and button
    // count. The command ids follow, one word each.
    if (!data || bytes < 8 || data[0] != 1) {
        return FALSE;
    }
    const int count = data[3];
    // Three buttons, for example, need 8 + 2 * 3 = 14 bytes.
    if (bytes < 8u + 2u * static_cast<DWORD>(count)) {
        return FALSE;  // a truncated resource names fewer buttons than it claims
    }
    std::vector<UINT> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ids[static_cast<size_t>(i)] = data[4 + i];
    }
    const CFwSize image(data[1], data[2]);
    // A button is 7 pixels larger than its image each way, so 16 by 15 images get 23 by 22
    // buttons.
    SetSizes(CFwSize(image.cx + 7, image.cy + 7), image);
    return SetButtons(ids.data(), count);
}

void CFwToolBar::SetSizes(SIZE button, SIZE image) {
    ::SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    ::SendMessageA(m_hWnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

BOOL CFwToolBar::SetButtons(const UINT* ids, int count) {
    // Removes the first button until none is left, so the new set replaces the old one.
    while (::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0) > 0) {
        ::SendMessageA(m_hWnd, TB_DELETEBUTTON, 0, 0);
    }
    std::vector<TBBUTTON> buttons(static_cast<size_t>(std::max(0, count)));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        b = TBBUTTON{};
        // Separators use up no image: for the ids 100, separator, 101 the two buttons get images 0
        // and 1. In a separator iBitmap holds its width instead.
        if (ids[i] == FW_ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = kDefaultSeparator;
        } else {
            b.idCommand = static_cast<int>(ids[i]);
            b.iBitmap = image++;
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
        }
    }
    // An empty set counts as success without asking the control.
    return count == 0 || ::SendMessageA(m_hWnd, TB_ADDBUTTONSA, static_cast<WPARAM>(count),
                                        reinterpret_cast<LPARAM>(buttons.data()));
}

int CFwToolBar::GetCount() const {
    return static_cast<int>(::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

UINT CFwToolBar::GetItemID(int index) const {
    TBBUTTON b{};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) {
        // Also the answer for an index out of range.
        return 0;
    }
    return (b.fsStyle & TBSTYLE_SEP) ? FW_ID_SEPARATOR : static_cast<UINT>(b.idCommand);
}

int CFwToolBar::CommandToIndex(UINT id) const {
    // Gives -1 when no button has the command.
    return static_cast<int>(::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, id, 0));
}

void CFwToolBar::GetItemRect(int index, RECT* rect) const {
    ::SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

UINT CFwToolBar::GetButtonStyle(int index) const {
    TBBUTTON b{};
    ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
    // Style goes in the low word and state in the high word, the form SetButtonStyle takes: style
    // 0x02 with state 0x04 gives 0x00040002.
    return static_cast<UINT>(b.fsStyle) | (static_cast<UINT>(b.fsState) << 16);
}

void CFwToolBar::SetButtonStyle(int index, UINT style) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes the message's first argument a position; without it the control would
    // read it as a command id.
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = static_cast<BYTE>(style & 0xFF);
    info.fsState = static_cast<BYTE>((style >> 16) & 0xFF);
    // A zero high word means "leave the state alone", so a caller may pass a bare style without
    // disabling the button.
    if (!info.fsState) {
        TBBUTTON b{};
        ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
        info.fsState = b.fsState;
    }
    ::SendMessageA(m_hWnd, TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

// ---------------------------------------------------------------------------
// Layout

CFwSize CFwToolBar::WrapButtons(int wrapWidth, BOOL apply) {
    // Measures first and changes the control only when apply is set. With 23 by 22 buttons, six of
    // them and a wrap width of 70, three fit in a row (69), the fourth would reach 92, and the
    // result is 69 by 44.
    const DWORD buttonSize = static_cast<DWORD>(::SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0));
    const int bw = LOWORD(buttonSize);
    const int bh = HIWORD(buttonSize);
    const int count = GetCount();
    int x = 0;
    int rows = count > 0 ? 1 : 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if (b.fsState & TBSTATE_HIDDEN) {
            continue;
        }
        const bool sep = (b.fsStyle & TBSTYLE_SEP) != 0;
        const int w = sep ? (b.iBitmap > 0 ? b.iBitmap : kDefaultSeparator) : bw;
        // The test for x > 0 puts at least one button in a row, so a wrap width of 0 gives a
        // single column. A separator does not start a new row.
        if (x > 0 && x + w > wrapWidth && !sep) {
            ++rows;
            x = 0;
        }
        if (sep && x == 0) {
            continue;  // a separator at a row start takes no room
        }
        x += w;
        widest = std::max(widest, x);
    }
    if (apply) {
        // Mark the last button of each row so that the control wraps the same way.
        x = 0;
        int prev = -1;
        for (int i = 0; i < count; ++i) {
            TBBUTTON b{};
            ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
            // The old wrap mark is removed first, or breaks from an earlier width would remain.
            BYTE state = b.fsState & static_cast<BYTE>(~TBSTATE_WRAP);
            const bool sep = (b.fsStyle & TBSTYLE_SEP) != 0;
            const int w = sep ? (b.iBitmap > 0 ? b.iBitmap : kDefaultSeparator) : bw;
            if (x > 0 && x + w > wrapWidth && !sep && prev >= 0) {
                // Read afresh, because the previous turn of the loop may have rewritten this
                // button's state.
                TBBUTTON pb{};
                ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(prev), reinterpret_cast<LPARAM>(&pb));
                ::SendMessageA(m_hWnd, TB_SETSTATE, static_cast<WPARAM>(pb.idCommand),
                               MAKELPARAM(pb.fsState | TBSTATE_WRAP, 0));
                x = 0;
            }
            // The same rule for separators at a row start as in the measuring pass.
            if (!sep || x > 0) {
                x += w;
            }
            if (!sep) {
                ::SendMessageA(m_hWnd, TB_SETSTATE, static_cast<WPARAM>(b.idCommand), MAKELPARAM(state, 0));
            }
            prev = i;
        }
    }
    return CFwSize(widest, rows * bh);
}

// Chooses the wrap width from the bar's style and the mode, then measures. A width of 32767
// amounts to one row and 0 to one column; fixed-size bars do not wrap. Sizes passed in and
// returned include the borders, while wrap and m_nMRUWidth cover the buttons alone.
CFwSize CFwToolBar::CalcLayout(DWORD mode, int length) {
    const BOOL horzBorders = (mode & LM_HORZ) != 0;
    CFwSize borders = CFwControlBar::CalcFixedLayout(FALSE, horzBorders);
    int wrap = 32767;
    if (m_dwStyle & CBRS_SIZE_FIXED) {
        wrap = 32767;
    } else if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        if (mode & LM_MRUWIDTH) {
            wrap = m_nMRUWidth;
        } else if (mode & LM_HORZDOCK) {
            wrap = 32767;
        } else if (mode & LM_VERTDOCK) {
            wrap = 0;
        } else if (length != -1) {
            if (mode & LM_LENGTHY) {
                // length is a height: the fewest columns that fit that many rows
                const DWORD buttonSize = static_cast<DWORD>(::SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0));
                const int bh = std::max(1, static_cast<int>(HIWORD(buttonSize)));
                const int rows = std::max(1, static_cast<int>((length - borders.cy) / bh));
                const int bw = LOWORD(buttonSize);
                // Rounds up, so that the last row may be partly filled: 10 buttons in 3 rows need
                // (10 + 2) / 3 = 4 columns, or 92 pixels for buttons 23 wide.
                wrap = std::max(bw, ((GetCount() + rows - 1) / rows) * bw);
            } else {
                wrap = length - borders.cx;
            }
        } else if (IsFloating()) {
            wrap = m_nMRUWidth;
        } else {
            wrap = (mode & LM_HORZ) ? 32767 : 0;
        }
    } else {
        wrap = (mode & LM_HORZ) ? 32767 : 0;
    }
    // While m_bLayoutQuery is set, a call without LM_COMMIT just measures and leaves the wrap
    // marks in the control untouched.
    const BOOL apply = (mode & LM_COMMIT) || !m_bLayoutQuery;
    CFwSize content = WrapButtons(wrap, apply);
    if ((mode & LM_COMMIT) && IsFloating() && (m_dwStyle & CBRS_SIZE_DYNAMIC)) {
        // Stores the width the rows really took, not the one requested; a later LM_MRUWIDTH call
        // or a floating layout without a length starts from it.
        m_nMRUWidth = content.cx;
    }
    CFwSize size(content.cx + borders.cx, content.cy + borders.cy);
    // Stretching asks for practically unlimited room along the bar's direction; the other side
    // keeps its measured size.
    if (mode & LM_STRETCH) {
        if (mode & LM_HORZ) {
            size.cx = 32767;
        } else {
            size.cy = 32767;
        }
    }
    return size;
}

CFwSize CFwToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    return CalcLayout((stretch ? LM_STRETCH : 0) | (horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK), -1);
}

CFwSize CFwToolBar::CalcDynamicLayout(int length, DWORD mode) {
    // A plain docked request goes through CalcFixedLayout. Remembered widths and commits must keep
    // their mode bits, so they go straight to CalcLayout.
    if (length == -1 && !(mode & (LM_MRUWIDTH | LM_COMMIT)) && (mode & (LM_HORZDOCK | LM_VERTDOCK))) {
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    }
    return CalcLayout(mode, length);
}

// ---------------------------------------------------------------------------

void CFwToolBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    // One update object serves all buttons; its index and id are set anew for each, and m_pOther
    // tells it which bar to change.
    ToolCmdUI state;
    state.m_pOther = this;
    const int count = GetCount();
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if (b.fsStyle & TBSTYLE_SEP) {
            // A separator has no command to update.
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = static_cast<UINT>(b.idCommand);
        // The bar may answer for its own buttons first.
        if (!CFwWnd::OnCmdMsg(state.m_nID, FW_CN_UPDATE_COMMAND_UI, &state, nullptr)) {
            // Reached when the bar has no handler of its own for the command; the frame's side is
            // then asked.
            state.DoUpdate(target, disableIfNoHandler);
        }
    }
    UpdateChildControls(target, disableIfNoHandler);
}

INT_PTR CFwToolBar::OnToolHitTest(CFwPoint point, TOOLINFOA* info) const {
    const int index = static_cast<int>(::SendMessageA(m_hWnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    // The control reports a negative value for a point that is on no button, so both ends of the
    // range are checked.
    if (index < 0 || index >= GetCount()) {
        return -1;
    }
    TBBUTTON b{};
    ::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
    if ((b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0) {
        return -1;
    }
    // The caller's structure is filled only if its declared size is at least 40 bytes; the hit
    // itself is reported either way.
    if (info && info->cbSize >= 40) {
        info->hwnd = m_hWnd;
        ::SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info->rect));
        info->uId = static_cast<UINT_PTR>(b.idCommand);
        // The tip asks for its text when it is about to show, so no string has to be kept alive
        // here.
        info->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return b.idCommand;
}
