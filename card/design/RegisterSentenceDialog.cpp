/*
 * Takes a sample sentence in an edit box, for registering or changing, and keeps it in m_text once
 * OK finds it non-empty. LayOutSentenceDialog makes room for a size grip, fixes the smallest size
 * and applies the stored rectangle; OnInitDialog then shifts the controls by the difference and
 * only afterwards sets m_sizingReady. From then on WindowProc turns size changes into control
 * shifts measured from m_last, and it saves the window rectangle when the dialog is destroyed.
 */
#include "card/design/RegisterSentenceDialog.h"

#include <algorithm>
#include <utility>

#include "card/design/SamplePhraseProfile.h"
#include "misc/win/WideText.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr WORD kRegisterPlaceProfile = 92;
constexpr DWORD kRegisterHelp = 11255;
constexpr DWORD kChangeHelp = 11256;

void MoveRegisterItem(HWND dialog, HWND item, int dx, int dy, bool grow) {
    // GetWindowRect gives screen coordinates, but SetWindowPos places a child in its parent's
    // client coordinates, so both corners are mapped first.
    RECT r{};
    ::GetWindowRect(item, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    if (grow)
        ::SetWindowPos(item, nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::SetWindowPos(item, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

SentenceDialogLayout LayOutSentenceDialog(HWND dialog, int lowestButton, int left, int top, int width, int height) {
    SentenceDialogLayout layout;
    RECT client{};
    ::GetClientRect(dialog, &client);
    RECT button{};
    ::GetWindowRect(::GetDlgItem(dialog, lowestButton), &button);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button), 2);
    // The gap under the lowest button must be at least as high as the grip. With a scroll bar
    // height of 17, a button bottom at 190 and a client bottom at 200, grow is 7 and the gap
    // becomes 17; a gap of 30 gives -13 and the window stays as it is.
    const int grow = ::GetSystemMetrics(SM_CYHSCROLL) + (button.bottom - client.bottom);
    RECT window{};
    ::GetWindowRect(dialog, &window);
    if (grow >= 1) {
        window.bottom += grow;
        ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(dialog, &client);
    }
    const int extent = ::GetSystemMetrics(SM_CXVSCROLL);
    const int extentY = ::GetSystemMetrics(SM_CYHSCROLL);
    layout.grip = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                    client.right - extent, client.bottom - extentY, extent, extentY, dialog, nullptr,
                                    nullptr, nullptr);
    // window.bottom already includes the growth, so the minimum is the size with room for the
    // grip.
    layout.minimum = {window.right - window.left, window.bottom - window.top};
    // Never smaller than now, never larger than the screen.
    HDC screen = ::GetDC(nullptr);
    RECT bounds{};
    ::GetClipBox(screen, &bounds);
    ::ReleaseDC(nullptr, screen);
    // The screen limit is applied last and wins over the minimum. A stored width of 0 ends as the
    // minimum width.
    width = std::min(std::max(width, static_cast<int>(layout.minimum.cx)), static_cast<int>(bounds.right - bounds.left));
    height = std::min(std::max(height, static_cast<int>(layout.minimum.cy)), static_cast<int>(bounds.bottom - bounds.top));
    ::SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls still stand where they belong at the minimum size; the caller must shift them
    // by this difference.
    layout.moved = {width - layout.minimum.cx, height - layout.minimum.cy};
    return layout;
}

CRegisterSentenceDialog::CRegisterSentenceDialog(Mode mode, std::u16string text, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_mode(mode), m_text(std::move(text)) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CRegisterSentenceDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    const CSentenceDialogPlaceProfile profile(kRegisterPlaceProfile, 4);
    ::SetWindowContextHelpId(m_hWnd, m_mode == kChange ? kChangeHelp : kRegisterHelp);
    if (m_mode == kChange)
        ::SetWindowTextW(m_hWnd, L"文例の変更");
    ::SendDlgItemMessageW(m_hWnd, kEdit, EM_LIMITTEXT, kMaxLength, 0);
    ::SetDlgItemTextW(m_hWnd, kEdit, qn::misc::ToWide(m_text).c_str());
    const SentenceDialogLayout layout =
        LayOutSentenceDialog(m_hWnd, IDHELP, profile.values[0], profile.values[1], profile.values[2], profile.values[3]);
    m_grip = layout.grip;
    m_minimum = layout.minimum;
    // The WM_SIZE sent during the layout was ignored because m_sizingReady was still false, so the
    // shift is made here once.
    MoveControls(layout.moved.cx, layout.moved.cy);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    m_last = {window.right - window.left, window.bottom - window.top};
    m_sizingReady = true;
    return TRUE;
}

void CRegisterSentenceDialog::MoveControls(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    // The edit box takes up the whole change in size while the buttons and the grip keep theirs
    // and only move: for 50 by 20 more, the edit grows by that much and OK shifts 50 right and 20
    // down.
    MoveRegisterItem(m_hWnd, ::GetDlgItem(m_hWnd, kEdit), dx, dy, true);
    for (int id : {IDOK, IDCANCEL, IDHELP})
        MoveRegisterItem(m_hWnd, ::GetDlgItem(m_hWnd, id), dx, dy, false);
    if (m_grip)
        MoveRegisterItem(m_hWnd, m_grip, dx, dy, false);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CRegisterSentenceDialog::OnOK() {
    HWND edit = ::GetDlgItem(m_hWnd, kEdit);
    const int length = ::GetWindowTextLengthW(edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The reported length can exceed what is really copied, so the string is cut to the count
    // GetWindowTextW returns; the extra character above holds the terminator.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), length + 1)));
    if (text.empty()) {
        // Returning without the base OnOK keeps the dialog open and m_text unchanged.
        ShowErrorCode(kEmptyText);
        return;
    }
    m_text = qn::misc::ToU16(text);
    CQxDialog::OnOK();
}

LRESULT CRegisterSentenceDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        // Minimizing is skipped so that m_last keeps the normal size; restoring then gives a
        // difference of zero and the controls stay put.
        if (m_sizingReady && wParam != SIZE_MINIMIZED) {
            RECT window{};
            ::GetWindowRect(m_hWnd, &window);
            const SIZE now = {window.right - window.left, window.bottom - window.top};
            MoveControls(now.cx - m_last.cx, now.cy - m_last.cy);
            m_last = now;
        }
        break;
    case WM_GETMINMAXINFO:
        // This message also comes before OnInitDialog has stored a minimum, and is then left to
        // the base class.
        if (m_sizingReady) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {m_minimum.cx, m_minimum.cy};
            return 0;
        }
        break;
    case WM_DESTROY: {
        RECT window{};
        ::GetWindowRect(m_hWnd, &window);
        CSentenceDialogPlaceProfile profile(kRegisterPlaceProfile, 4);
        profile.values[0] = window.left;
        profile.values[1] = window.top;
        profile.values[2] = window.right - window.left;
        profile.values[3] = window.bottom - window.top;
        profile.Save();
        break;
    }
    default:
        break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
