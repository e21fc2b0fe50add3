/*
 * Sizes and fills the two message windows: a box with icon and buttons, and a notice that a timer
 * closes. Each OnInitDialog has LayOut measure the texts in the dialog's own font, and
 * MessageBoxLayout turns the numbers into one geometry without touching a window. The controls are
 * moved from that geometry, then the window itself, and the observer is called last. OnButton
 * leaves the 1-based button number in m_nChosen, where -1 means no answer.
 */
#include "uilib/dialog/QxMessageDialog.h"

#include <algorithm>

#include "framework/FwWinApp.h"
#include "framework/FwWindowText.h"

MessageBoxGeometry MessageBoxLayout(bool notice, int cw, int ch, int cap, const int* lineWidths, int lineCount,
                                    const int* captionWidths, int buttonCount, const RECT* frame, int screenWidth,
                                    int screenHeight) {
    MessageBoxGeometry g;
    g.cw = cw > 0 ? cw : 1;
    g.ch = ch;
    g.cap = cap;
    g.width = 29 * g.cw;
    g.height = cap + 5 * ch + (notice ? 0 : 32);
    g.textLeft = notice ? 2 * g.cw : 2 * g.cw + 32 + 2 * g.cw;
    for (int i = 0; i < lineCount; ++i)
        g.textWidth = std::max(g.textWidth, lineWidths[i]);
    int needed;
    if (notice) {
        g.height += (lineCount - 1) * ch;
        needed = g.textWidth + 2 * g.textLeft;
    } else {
        // The base height already has room for the 32-pixel icon, so the lines add only what they
        // need beyond it: three lines of 16 add 48 - 32 = 16 pixels.
        if (lineCount * ch > 32)
            g.height += lineCount * ch - 32;
        needed = g.textLeft + 2 * g.cw + g.textWidth;
    }
    g.width = std::max(g.width, needed);
    if (!notice) {
        g.buttonTop = g.height - 3 * ch - cap;
        int sum = 0;
        for (int i = 0; i < buttonCount; ++i) {
            // The division rounds the caption down to whole characters before four are added, and
            // 12 characters is the least width: with cw 8 a 75-pixel caption gives (9 + 4) * 8 =
            // 104, a 50-pixel one gives 80 and so 96.
            g.buttonWidths[i] = std::max((captionWidths[i] / g.cw + 4) * g.cw, 12 * g.cw);
            sum += g.buttonWidths[i];
        }
        if (buttonCount > 0)
            g.width = std::max(g.width, sum + (buttonCount - 1) * g.cw + 4 * g.cw);
    }
    bool centred = false;
    if (frame) {
        g.x = frame->left + (frame->right - frame->left - g.width) / 2;
        g.y = frame->top + (frame->bottom - frame->top - cap - g.height) / 2;
        // A place centred on the frame counts only when the whole box is on the screen; otherwise
        // the box goes to the middle of the screen.
        centred = g.x >= 0 && g.y >= 0 && g.x + g.width <= screenWidth && g.y + cap + g.height <= screenHeight;
    }
    if (!centred) {
        g.x = (screenWidth - g.width) / 2;
        g.y = (screenHeight - cap - g.height) / 2;
    }
    return g;
}

namespace {

// Measures with the font the window reports, as a fresh DC holds another one and would give widths
// that do not match what the controls draw.
SIZE TextExtent(HWND wnd, const char* text) {
    SIZE size = {0, 0};
    HDC dc = ::GetDC(wnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(wnd, WM_GETFONT, 0, 0)));
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(wnd, dc);
    return size;
}

MessageBoxGeometry LayOut(HWND wnd, const MessageBoxData& data, bool notice) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE abc = TextExtent(wnd, kAlphabet);
    int lineWidths[8] = {};
    for (int i = 0; i < data.lineCount; ++i)
        lineWidths[i] = TextExtent(wnd, data.lines[i]).cx;
    int captionWidths[6] = {};
    for (int i = 0; i < data.buttonCount; ++i) {
        CString text = data.buttons[i].caption;
        // Stands for the "(&key)" that OnInitDialog appends; the ampersand is not drawn, so one
        // letter in brackets is measured.
        text += "(A)";
        captionWidths[i] = TextExtent(wnd, text).cx;
    }
    RECT frameRect;
    const RECT* frame = nullptr;
    CFwWinApp* app = FwGetApp();
    if (app && app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd)) {
        ::GetWindowRect(app->m_pMainWnd->m_hWnd, &frameRect);
        frame = &frameRect;
    }
    return MessageBoxLayout(notice, abc.cx / 26, abc.cy, ::GetSystemMetrics(SM_CYSIZE) + 4, lineWidths,
                            data.lineCount, captionWidths, data.buttonCount, frame,
                            ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

struct KindLook {
    LPCSTR icon;
    UINT sound;
};

KindLook LookOf(int kind) {
    switch (kind) {
    case 1: return {IDI_HAND, MB_ICONHAND};
    case 2: return {IDI_EXCLAMATION, MB_ICONEXCLAMATION};
    case 3: return {IDI_EXCLAMATION, MB_ICONQUESTION};
    case 4: return {IDI_ASTERISK, MB_ICONASTERISK};
    case 6: return {IDI_QUESTION, MB_ICONQUESTION};
    default: return {IDI_HAND, 0xFFFFFFFF};
    }
}

void ShowLine(HWND dialog, int index, const CString& text, int x, int y, int width, int height) {
    HWND line = ::GetDlgItem(dialog, IDC_QX_MSG_LINE1 + index);
    FwSetWindowTextAnsi(line, text);
    ::MoveWindow(line, x, y, width, height, FALSE);
    ::ShowWindow(line, SW_SHOWNA);
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CQxMessageDialog, CQxDialog)
    FW_ON_COMMAND_RANGE(IDC_QX_MSG_BUTTON1, IDC_QX_MSG_BUTTON1 + 5, OnButton)
FW_END_MESSAGE_MAP()

BOOL CQxMessageDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    MessageBoxData& d = *m_pData;
    MessageBoxGeometry g = LayOut(m_hWnd, d, false);
    // A single line is centred on the icon: with a line no taller than the icon, buttonTop is 2 *
    // ch + 32, and half of it is ch + 16, the middle of an icon placed at ch.
    if (d.lineCount == 1) {
        ShowLine(m_hWnd, 0, d.lines[0], g.textLeft, g.buttonTop / 2 - g.ch / 2, g.textWidth, g.ch);
    } else {
        LOGFONTA font{};
        auto hfont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        // lfHeight is negative when it gives the character height, hence the absolute value; the
        // first line starts that far down, or at 1 when no font can be read.
        int y = (hfont && ::GetObjectA(hfont, sizeof font, &font)) ? std::abs(static_cast<int>(font.lfHeight)) : 1;
        for (int i = 0; i < d.lineCount; ++i, y += g.ch)
            ShowLine(m_hWnd, i, d.lines[i], g.textLeft, y, g.textWidth, g.ch);
    }
    int sum = 0;
    for (int i = 0; i < d.buttonCount; ++i)
        sum += g.buttonWidths[i];
    // Centres the row, gaps of one character width included: width 280, two buttons of 96 and cw 8
    // give (280 - 8 - 192) / 2 = 40.
    int x = (g.width - (d.buttonCount - 1) * g.cw - sum) / 2;
    for (int i = 0; i < d.buttonCount; ++i) {
        HWND button = ::GetDlgItem(m_hWnd, IDC_QX_MSG_BUTTON1 + i);
        CString text = d.buttons[i].caption;
        text += "(&";
        text += d.buttons[i].key;
        text += ")";
        FwSetWindowTextAnsi(button, text);
        ::MoveWindow(button, x, g.buttonTop, g.buttonWidths[i], 2 * g.ch, FALSE);
        ::ShowWindow(button, SW_SHOWNA);
        x += g.buttonWidths[i] + g.cw;
    }
    if (d.defaultButton >= 1 && d.defaultButton <= d.buttonCount) {
        SendMessage(DM_SETDEFID, IDC_QX_MSG_BUTTON1 + d.defaultButton - 1);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_QX_MSG_BUTTON1 + d.defaultButton - 1));
    }
    KindLook look = LookOf(d.kind);
    HWND icon = ::GetDlgItem(m_hWnd, IDC_QX_MSG_ICON);
    ::SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconA(nullptr, look.icon)), 0);
    ::MoveWindow(icon, 2 * g.cw, g.ch, 32, 32, FALSE);
    ::ShowWindow(icon, SW_SHOWNA);
    ::MessageBeep(look.sound);
    FwSetWindowTextAnsi(m_hWnd, d.title);
    ::MoveWindow(m_hWnd, g.x, g.y, g.width, g.height, TRUE);
    // Must be cleared before the observer runs, as that may press a button and so set the answer.
    m_nChosen = -1;
    if (QxMessageBoxObserver observer = GetMessageBoxObserver())
        observer(m_hWnd, d);
    // FALSE keeps the dialog manager from moving the focus off the default button.
    return FALSE;
}

void CQxMessageDialog::OnButton(UINT id) {
    m_nChosen = static_cast<int>(id) - (IDC_QX_MSG_BUTTON1 - 1);
    // With a help command set, the last button is the help button: of three buttons, id 1010 gives
    // 3, opens the help and leaves the box open without an answer.
    if (m_pData->helpCommand && m_nChosen == m_pData->buttonCount) {
        HWND owner = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
        ::WinHelpA(owner ? owner : m_hWnd, m_pData->helpFile, m_pData->helpCommand, m_pData->helpContext);
        m_nChosen = -1;
        return;
    }
    EndDialog(IDOK);
}

// Enter without a default button and Esc close the box unanswered.
void CQxMessageDialog::OnOK() { EndDialog(IDCANCEL); }
void CQxMessageDialog::OnCancel() {
    m_nChosen = -1;
    EndDialog(IDCANCEL);
}

FW_BEGIN_MESSAGE_MAP(CQxNoticeDialog, CQxDialog)
    FW_ON_WM_TIMER()
FW_END_MESSAGE_MAP()

BOOL CQxNoticeDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    MessageBoxData& d = *m_pData;
    MessageBoxGeometry g = LayOut(m_hWnd, d, true);
    int y = g.height / 2 - (d.lineCount * g.ch) / 2;
    int x = (g.width - g.textWidth) / 2;
    for (int i = 0; i < d.lineCount; ++i, y += g.ch)
        ShowLine(m_hWnd, i, d.lines[i], x, y, g.textWidth, g.ch);
    // Only the timer ends a notice, as Enter and Esc are ignored. If it cannot be set, the notice
    // ends at once with the same result 2.
    if (!SetTimer(1, 2000)) {
        EndDialog(2);
        return TRUE;
    }
    ::MessageBeep(MB_OK);
    ::MoveWindow(m_hWnd, g.x, g.y, g.width, g.height, TRUE);
    if (QxMessageBoxObserver observer = GetMessageBoxObserver())
        observer(m_hWnd, d);
    return TRUE;
}

void CQxNoticeDialog::OnTimer(UINT_PTR id) {
    if (id != 1)
        return;
    KillTimer(1);
    EndDialog(2);
}
