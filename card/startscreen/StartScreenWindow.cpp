/*
 * Runs the start screen as a modal dialog and turns its buttons into records sent to the owner
 * window. At opening it asks the owner about each action and greys the refused ones; a click then
 * asks the owner to run the action. The click itself does not close the screen: Finish does, when
 * the program calls back, and only a cancel ends it directly.
 */
#include "card/startscreen/StartScreenWindow.h"

#include <cstring>

namespace {
using namespace startmodule;

constexpr int kChoices[] = {kFrontSide,    kBackSide,    kAddressBook, kContinueDraft, kImportOtherFormat,
                            kAddressBookDeposit, kSampleSwitch, kZipCodeData, kTroubleHelp, kModuleLink};
// The sound switch is a check box, not a choice, so it is kept out of kChoices; its id is 1000 +
// 12 = 1012.
constexpr int kSoundId = CStartScreenWindow::kFirstActionId + kSoundSwitch;

UINT CommandMessage() {
    static const UINT message = ::RegisterWindowMessageA(kCommandMessage);
    return message;
}
}  // namespace

CStartScreenWindow::CStartScreenWindow(HINSTANCE module, HWND owner, Callback* callback, std::u16string sampleName,
                                       bool soundOn)
    : m_module(module), m_owner(owner), m_callback(callback), m_sampleName(std::move(sampleName)),
      m_soundOn(soundOn) {}

// The caller's record is held only during the dialog, for Finish to write to. A back-side choice
// ends the dialog with 1004 and comes back as 4.
int CStartScreenWindow::Run(Request& request) {
    m_request = &request;
    const INT_PTR result = ::DialogBoxParamW(m_module, MAKEINTRESOURCEW(kTemplateId), m_owner, &DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    m_request = nullptr;
    return result == IDCANCEL || result < 0 ? -1 : static_cast<int>(result - kFirstActionId);
}

void CStartScreenWindow::Finish(int action) {
    if (!m_dialog)
        return;
    // The box has to be read while the dialog exists. A cancelled screen never gets here, so its
    // tick is not passed on.
    if (m_request && ::IsDlgButtonChecked(m_dialog, kDoNotShowId) == BST_CHECKED)
        m_request->flags |= kRequestDoNotShowAgain;
    // Ids stay clear of IDCANCEL, so a choice of action 0 is not a cancel.
    ::EndDialog(m_dialog, kFirstActionId + action);
}

void CStartScreenWindow::ShowSound(bool on) {
    m_soundOn = on;
    if (m_dialog)
        ::CheckDlgButton(m_dialog, kSoundId, on ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CALLBACK CStartScreenWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CStartScreenWindow*>(lParam);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->OnInit(dialog);
        return TRUE;
    }
    // Some messages arrive before WM_INITDIALOG has stored the pointer; those get the default
    // handling.
    auto* self = reinterpret_cast<CStartScreenWindow*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self)
        return FALSE;
    // BN_CLICKED is 0, so the IDCANCEL that Escape sends passes this test too.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        self->OnCommand(LOWORD(wParam));
        return TRUE;
    }
    // From here on Finish and ShowSound find no dialog and leave it alone.
    if (message == WM_DESTROY)
        self->m_dialog = nullptr;
    return FALSE;
}

void CStartScreenWindow::OnInit(HWND dialog) {
    // Set before the questions below, because ShowSound needs it and the owner could call back
    // while it answers.
    m_dialog = dialog;
    // A choice the program cannot take now (no sample set, no unfinished
    // card) is greyed.
    for (int action : kChoices)
        ::EnableWindow(::GetDlgItem(dialog, kFirstActionId + action), Send(kAskAction, action) != 0);
    ::EnableWindow(::GetDlgItem(dialog, kSoundId), Send(kAskAction, kSoundSwitch) != 0);
    ShowSound(m_soundOn);
    const std::u16string sample = u"サンプル：" + m_sampleName;
    ::SetDlgItemTextW(dialog, kSampleTextId, reinterpret_cast<const wchar_t*>(sample.c_str()));
}

void CStartScreenWindow::OnCommand(int id) {
    if (id == IDCANCEL) {
        ::EndDialog(m_dialog, IDCANCEL);
        return;
    }
    // A greyed choice is one the program said it cannot take.
    if (HWND button = ::GetDlgItem(m_dialog, id); !button || !::IsWindowEnabled(button))
        return;
    if (id == kSoundId) {
        // The box shows what the program made of the switch, not the click.
        const bool before = m_soundOn;
        // Send waits for the program, which may change m_soundOn through GM_EnableSound meanwhile;
        // a refusal puts back the value saved before.
        if (!Send(kRunAction, kSoundSwitch))
            ShowSound(before);
        return;
    }
    // Ids that are not choices, such as the do-not-show box, send nothing.
    for (int action : kChoices)
        if (id == kFirstActionId + action)
            Send(kRunAction, action);
}

// Without an owner the answer is 0, which greys each choice. SendMessageW returns only after the
// record is handled, so it can live on the stack.
LRESULT CStartScreenWindow::Send(WPARAM kind, int action) const {
    if (!m_owner)
        return 0;
    // Bytes not written stay zero. The pointer at byte 22 is unaligned, hence memcpy.
    unsigned char record[kRecordCallbackOffset + sizeof(Callback*)] = {};
    const std::int32_t code = action;
    std::memcpy(record + kRecordActionOffset, &code, sizeof code);
    std::memcpy(record + kRecordCallbackOffset, &m_callback, sizeof m_callback);
    return ::SendMessageW(m_owner, CommandMessage(), kind, reinterpret_cast<LPARAM>(record));
}
