/*
 * Runs a resizable dialog around a phrase panel and hands the chosen sentence to a callback.
 * OnInitDialog restores the stored place, notes the window size and then creates the panel. From
 * there each WM_SIZE shifts the controls by the change since m_last and fits the panel again, and
 * WM_DESTROY stores the place for the next time.
 */
#include "card/format/SampleSentenceDialog.h"

#include <utility>

#include "card/design/RegisterSentenceDialog.h"
#include "card/design/SamplePhraseProfile.h"

namespace {

constexpr WORD kSampleDialogPlaceProfile = 56;
constexpr int kReflectSound = 14;

// Moves an item by an offset from where it now stands. The rectangle comes in screen coordinates,
// while SetWindowPos wants a child's place in its parent's client area, hence the mapping.
void MoveSampleDialogItem(HWND dialog, HWND item, int dx, int dy) {
    RECT r{};
    ::GetWindowRect(item, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    ::SetWindowPos(item, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CSampleSentenceDialog::CSampleSentenceDialog(CPartsLibraryManager* libraries, Callback reflect, HWND edit, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_libraries(libraries), m_reflect(std::move(reflect)), m_edit(edit) {
    m_wDialogOptions |= kDialogNoWindowless;
}

CSampleSentenceDialog::~CSampleSentenceDialog() = default;

BOOL CSampleSentenceDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::SetWindowContextHelpId(m_hWnd, 11004);
    const CSentenceDialogPlaceProfile profile(kSampleDialogPlaceProfile, 5);
    const SentenceDialogLayout layout =
        LayOutSentenceDialog(m_hWnd, IDHELP, profile.values[0], profile.values[1], profile.values[2], profile.values[3]);
    m_grip = layout.grip;
    m_minimum = layout.minimum;
    // The stored size can differ from the template's, so the controls follow by the distance the
    // layout reports.
    MoveControls(layout.moved.cx, layout.moved.cy);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // Measured after the layout above, so the first WM_SIZE handled moves the controls only by
    // later changes. Until m_sizingReady is set, WindowProc ignores sizes, having nothing to
    // compare them with.
    m_last = {window.right - window.left, window.bottom - window.top};
    m_sizingReady = true;

    CSamplePhrasePanel::Host host;
    host.reflect = m_reflect;
    host.edit = m_edit;
    host.reflectButton = ::GetDlgItem(m_hWnd, kReflect);
    host.hostedByDialog = true;
    host.dialogReplaceCheck = ::GetDlgItem(m_hWnd, kReplace);
    host.playSound = m_playSound;
    host.cancel = [this] { EndDialog(IDCANCEL); };
    m_panel = std::make_unique<CSamplePhrasePanel>(m_libraries, std::move(host));
    // On failure the dialog stays open without a panel; PlacePanel and Reflect both test m_panel
    // for this.
    if (!m_panel->CreatePanel(this)) {
        m_panel.reset();
        return FALSE;
    }
    PlacePanel();
    ::ShowWindow(m_panel->m_hWnd, SW_SHOW);
    // FALSE tells Windows not to set the focus to the default control.
    return FALSE;
}

// The panel stands above the check box, as far from the edges as the
// panel's own label is from its top.
void CSampleSentenceDialog::PlacePanel() {
    if (!m_panel || !m_panel->m_hWnd)
        return;
    RECT label{};
    ::GetWindowRect(::GetDlgItem(m_panel->m_hWnd, CSamplePhrasePanel::kSentenceLabel), &label);
    ::MapWindowPoints(nullptr, m_panel->m_hWnd, reinterpret_cast<POINT*>(&label), 2);
    RECT check{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kReplace), &check);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&check), 2);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // With label top 10, check box at 20, 300 and client width 500, the panel gets x 10, y 10,
    // width 480 and height 280. It ends at 290, leaving 10 above the check box.
    const int m = label.top;
    const int c = check.left / 2;
    ::SetWindowPos(m_panel->m_hWnd, nullptr, c, m, client.right - 2 * c, check.top - 2 * m, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSampleSentenceDialog::MoveControls(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    // The check box follows the bottom edge alone; the buttons and the grip follow the lower right
    // corner.
    MoveSampleDialogItem(m_hWnd, ::GetDlgItem(m_hWnd, kReplace), 0, dy);
    for (int id : {static_cast<int>(kReflect), IDCANCEL, IDHELP})
        MoveSampleDialogItem(m_hWnd, ::GetDlgItem(m_hWnd, id), dx, dy);
    if (m_grip)
        MoveSampleDialogItem(m_hWnd, m_grip, dx, dy);
}

void CSampleSentenceDialog::Reflect() {
    if (!m_panel || m_panel->IsTrailingSelected())
        return;
    if (m_playSound)
        m_playSound(kReflectSound);
    std::u16string text;
    // One call yields both the text and whether it replaces what is there; the callback needs the
    // two together.
    const bool replace = m_panel->GetSentenceText(text);
    if (m_reflect)
        m_reflect(text, replace);
}

BOOL CSampleSentenceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kReflect && HIWORD(wParam) == BN_CLICKED) {
        Reflect();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

LRESULT CSampleSentenceDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        // A minimized window reports a size unrelated to its layout, which would shift the
        // controls wrongly. Growing from 400 by 300 to 450 by 320 moves the buttons by 50 and 20.
        if (m_sizingReady && wParam != SIZE_MINIMIZED) {
            RECT window{};
            ::GetWindowRect(m_hWnd, &window);
            const SIZE now = {window.right - window.left, window.bottom - window.top};
            MoveControls(now.cx - m_last.cx, now.cy - m_last.cy);
            m_last = now;
            PlacePanel();
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        break;
    case WM_GETMINMAXINFO:
        if (m_sizingReady) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimum.cx, m_minimum.cy};
            return 0;
        }
        break;
    // The window still exists during this message, so its rectangle can be read. Values 0 to 3
    // must keep the order in which OnInitDialog passes them to the layout.
    case WM_DESTROY: {
        RECT window{};
        ::GetWindowRect(m_hWnd, &window);
        CSentenceDialogPlaceProfile profile(kSampleDialogPlaceProfile, 5);
        profile.values[0] = window.left;
        profile.values[1] = window.top;
        profile.values[2] = window.right - window.left;
        profile.values[3] = window.bottom - window.top;
        profile.values[4] = 0;
        profile.Save();
        break;
    }
    default:
        break;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
