/*
 * Runs the modal window that wraps the sentence panel and passes the chosen sentence to the
 * opener's callback. OnInitDialog first lets m_sizing restore the window, then builds the panel
 * with a Host whose handles and callbacks point back here, and finally fits the panel to the
 * restored size. Later size changes travel from WindowProc through m_sizing to MoveControls, which
 * shifts the buttons before placing the panel again.
 */
#include "services/phrases/SampleSentenceDialog.h"

#include <utility>

namespace {

constexpr WORD kSampleDialogPlaceProfile = 56;
constexpr int kReflectSound = 14;

}  // namespace

CSampleSentenceDialog::CSampleSentenceDialog(CPartsLibraryManager* libraries, Callback reflect, HWND edit, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_libraries(libraries), m_reflect(std::move(reflect)), m_edit(edit),
      m_sizing(kSampleDialogPlaceProfile, 5, [this](int dx, int dy) { MoveControls(dx, dy); }) {
    m_wDialogOptions |= kDialogNoWindowless;
}

CSampleSentenceDialog::~CSampleSentenceDialog() = default;

BOOL CSampleSentenceDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    ::SetWindowContextHelpId(m_hWnd, 11004);
    // This may already call MoveControls while m_panel is still null; PlacePanel returns early
    // then, and the call further down does the first placement.
    m_sizing.Start(m_hWnd, IDHELP);

    CSamplePhrasePanel::Host host;
    host.reflect = m_reflect;
    host.edit = m_edit;
    host.reflectButton = ::GetDlgItem(m_hWnd, kReflect);
    host.hostedByDialog = true;
    host.dialogReplaceCheck = ::GetDlgItem(m_hWnd, kReplace);
    host.playSound = m_playSound;
    host.cancel = [this] { EndDialog(IDCANCEL); };
    m_panel = std::make_unique<CSamplePhrasePanel>(m_libraries, std::move(host));
    if (!m_panel->CreatePanel(this)) {
        // A null m_panel is what PlacePanel and Reflect test for, so a panel that could not be
        // created is dropped and not kept half made.
        m_panel.reset();
        return FALSE;
    }
    PlacePanel();
    ::ShowWindow(m_panel->m_hWnd, SW_SHOW);
    // FALSE tells Windows not to set the default focus itself.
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
    // With the label's top at 8, the check at left 14 and top 300, and a client width of 400, the
    // panel goes to (7, 8) with width 386 and height 284. It then ends at 292, 8 above the check.
    const int m = label.top;
    const int c = check.left / 2;
    ::SetWindowPos(m_panel->m_hWnd, nullptr, c, m, client.right - 2 * c, check.top - 2 * m, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The check keeps to the bottom, the buttons to the bottom-right corner.
void CSampleSentenceDialog::MoveControls(int dx, int dy) {
    ShiftDialogControl(m_hWnd, ::GetDlgItem(m_hWnd, kReplace), 0, dy);
    // The cast gives the list one element type, since kReflect is an enumerator and the other two
    // are plain ints.
    for (int id : {static_cast<int>(kReflect), IDCANCEL, IDHELP})
        ShiftDialogControl(m_hWnd, ::GetDlgItem(m_hWnd, id), dx, dy);
    // Must come last, because the panel's height is measured from the check's new position.
    PlacePanel();
}

// The trailing empty entry holds no sentence, so it gives neither sound nor callback. The window
// stays open afterwards, which allows repeated use.
void CSampleSentenceDialog::Reflect() {
    if (!m_panel || m_panel->IsTrailingSelected())
        return;
    if (m_playSound)
        m_playSound(kReflectSound);
    std::u16string text;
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
    if (m_sizing.HandleMessage(m_hWnd, msg, wParam, lParam))
        return 0;
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
