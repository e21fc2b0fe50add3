/*
 * Lets the user type a text and choose its direction, and carries both to the card's text frames
 * with a delay. The first change to the box makes MarkPending note the document and the selected
 * frames; WritePending later writes to exactly those, when the timer runs out, the box loses the
 * focus or SetBoxText is about to replace the text. m_settingText keeps the panel's own changes
 * from counting as typing, and m_echoSuppressed tells the form not to reload the box during a
 * write. The sample phrases and the kana keyboard feed the same box.
 */
#include "card/message/TextPanel.h"

#include <algorithm>
#include <utility>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/LongDialogProfile.h"
#include "card/ScopedWaitCursor.h"
#include "services/phrases/SamplePhrasePanel.h"
#include "card/message/PasteLimit.h"
#include "card/message/TextFrameWriter.h"
#include "commands/CommandIds.h"
#include "controls/dialog/text/EditMenu.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "services/commands/CommandHost.h"
#include "services/content/OperationSounds.h"
#include "services/content/PartsLibraryManager.h"
#include "services/panes/KanaKeyboardLink.h"
#include "services/panes/PaneHost.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kInsertFrameSound = 8;
// Commands of the main window the panel's buttons send.
constexpr UINT kHelpCommand = 32926;
constexpr UINT kCloseScreenCommand = 32966;
constexpr UINT kFormatCommand = 32866;

// The first panel after the program started does not reopen the example
// sentences by itself.
bool g_firstInitialisation = true;

// Gives null for a missing window and for one that is not a CQNEditText; callers test for it.
CQNEditText* BoxOf(HWND box) { return box ? dynamic_cast<CQNEditText*>(CQxCustomControl::FromHandle(box)) : nullptr; }

void PlayInsertSound() {
    IPaneHost* host = GetPaneHost();
    if (CUserSettings* settings = host ? host->GetUserSettings() : nullptr)
        PlayOperationSound(*settings, kInsertFrameSound);
}

void RedrawCard() {
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
}

// Whether a selected area is being formatted character by character, when
// the panel must leave its text alone.
bool InCharacterFormat(PCXDOC document) {
    // Either the document's own mode or one selected area with a character format frame is enough.
    if (PCX_GetCharacterFormatMode(document))
        return true;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (PCX_IsSelected(document, i) && PCX_GetCharacterFormatFrame(document, i))
            return true;
    return false;
}

bool HasSelectedTurnableFrame(PCXDOC document) {
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (PCX_IsSelected(document, i) && FilterAreaCommands(document, i, kAreaHasDirection))
            return true;
    return false;
}

// The rectangle is in the dialog's client coordinates, as SetWindowPos needs for a child; a
// missing control gives an empty one.
RECT ChildRect(HWND dialog, int id) {
    RECT rc{};
    if (HWND child = ::GetDlgItem(dialog, id)) {
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    }
    return rc;
}

}  // namespace

FW_BEGIN_EVENTSINK_MAP(CTextPanel, CW2Dialog)
    FW_ON_EVENT(CTextPanel, CTextPanel::kTextBox, 1, OnBoxChanged, nullptr)
FW_END_EVENTSINK_MAP()

CTextPanel::CTextPanel() : CW2Dialog(kTemplateId) { m_wDialogOptions |= kDialogNoWindowless; }

// The window is destroyed while the object is still a CTextPanel, so WM_DESTROY reaches this
// class's WindowProc, which closes the samples and the keyboard and saves the profile.
CTextPanel::~CTextPanel() {
    if (m_hWnd)
        DestroyWindow();
}

PCXDOC CTextPanel::ActiveDocument() const {
    CCardDocument* cards = GetCardDocument();
    return cards ? cards->GetActiveDoc() : nullptr;
}

BOOL CTextPanel::OnInitDialog() {
    CW2Dialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The width and rectangles of the untouched template are kept as the base for OnSize.
    m_initialWidth = client.right;
    m_boxRect = ChildRect(m_hWnd, kTextBox);
    m_titleRect = ChildRect(m_hWnd, kTitle);
    SetRightEdgeControls(::GetDlgItem(m_hWnd, kHelpButton), ::GetDlgItem(m_hWnd, kCloseButton));

    CQNEditTextProxy box;
    box.m_hWnd = TextBox();
    box.SetMultiLine(TRUE);
    box.SetScrollBars(2);
    box.SetLimitText(kTextLimit);
    // The proxy only borrowed the box's window, so the handle is taken out before the proxy goes
    // out of scope.
    box.m_hWnd = nullptr;

    PCXDOC document = ActiveDocument();
    ShowDirection(document ? GetNewTextDirection(document) : 2);

    CPartsLibraryManager* libraries = ProgramPartsLibraries();
    const bool haveSamples = libraries && libraries->GetLibraryCount(CPartsLibraryManager::kSentenceKind) > 0;
    if (!haveSamples) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kSamples), FALSE);
    } else if (!g_firstInitialisation && CLongDialogProfile<1>(kProfileId).item[1] != 0) {
        ::CheckDlgButton(m_hWnd, kSamples, BST_CHECKED);
        OpenSamples();
    }
    UpdateControls();
    m_keyboard = MakeKanaKeyboard();
    if (m_keyboard)
        m_keyboard->SetTarget(L"文章", m_hWnd, ::GetDlgItem(m_hWnd, kKeyboard));
    else
        ::EnableWindow(::GetDlgItem(m_hWnd, kKeyboard), FALSE);
    // Cleared only after the test above, so the next panel can open the samples again if the
    // profile says so.
    g_firstInitialisation = false;
    return TRUE;
}

// Brings the controls in line with the card and the samples button. False means no window or no
// document; a card in character format still gives true, with the box disabled. Without a document
// the box and the new-frame button keep the state they had.
bool CTextPanel::UpdateControls() {
    if (!m_hWnd)
        return false;
    for (const int id : {kFormat, kItemTag}) {
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    }
    HWND reflect = ::GetDlgItem(m_hWnd, kReflect);
    const bool samplesOn = ::IsDlgButtonChecked(m_hWnd, kSamples) == BST_CHECKED;
    ::ShowWindow(reflect, samplesOn ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(reflect, samplesOn && m_samples && !m_samples->IsTrailingSelected());
    PCXDOC document = ActiveDocument();
    if (!document)
        return false;
    const bool editable = !InCharacterFormat(document);
    ::EnableWindow(TextBox(), editable);
    ::InvalidateRect(TextBox(), nullptr, TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kNewFrame), editable);
    CPartsLibraryManager* libraries = ProgramPartsLibraries();
    if (libraries && libraries->GetLibraryCount(CPartsLibraryManager::kSentenceKind) > 0)
        ::EnableWindow(::GetDlgItem(m_hWnd, kSamples), editable);
    // The samples write into the box, so they go when the box may not be edited.
    if (!editable) {
        ::CheckDlgButton(m_hWnd, kSamples, BST_UNCHECKED);
        CloseSamples();
        ::EnableWindow(reflect, FALSE);
    }
    return true;
}

std::wstring CTextPanel::GetBoxText() const {
    const CQNEditText* box = BoxOf(TextBox());
    return box ? box->GetText() : std::wstring();
}

// Text still waiting is written first, because it belongs to the frames it was typed for and would
// be lost once the box is replaced. The flag then keeps OnBoxChanged from marking the loaded text
// as typed.
void CTextPanel::SetBoxText(const std::wstring& text, bool selectAll) {
    CQNEditText* box = BoxOf(TextBox());
    if (!box)
        return;
    WritePending();
    m_settingText = true;
    box->SetText(text.c_str());
    m_settingText = false;
    if (selectAll)
        box->SelectUnits(0, -1);
}

bool CTextPanel::IsVertical() const { return m_hWnd && ::IsDlgButtonChecked(m_hWnd, kVertical) == BST_CHECKED; }

void CTextPanel::ShowDirection(int direction) {
    if (!m_hWnd)
        return;
    ::CheckDlgButton(m_hWnd, kVertical, direction == 1 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kHorizontal, direction == 1 ? BST_UNCHECKED : BST_CHECKED);
}

// Dropping the flag first makes MarkPending collect the frames again; with the flag still set it
// would return at once and keep the older selection.
void CTextPanel::ApplyText() {
    // Into the frames selected now, whatever the text was typed for before.
    m_writePending = false;
    MarkPending();
    WritePending();
}

int CTextPanel::AddTextFrame() {
    PCXDOC document = ActiveDocument();
    if (!document)
        return -1;
    std::wstring text = GetBoxText();
    if (text.empty())
        text = kDefaultFrameText;
    // The box's text goes into the new frame, not into the frames it was typed for.
    m_writePending = false;
    m_timerRunning = false;
    m_pendingFrames.clear();
    ::KillTimer(m_hWnd, kWriteTimer);
    const ScopedWaitCursor wait;
    const int index = AddTextFrameTo(document, text, IsVertical() ? 1 : 2, [](DWORD code) { ShowErrorCode(code); });
    if (index < 0)
        return -1;
    PlayInsertSound();
    // The new frame is the one the user goes on with.
    PCX_ReleaseSelect(document);
    PCX_SelectArea(document, index, 1);
    RedrawCard();
    return index;
}

// Starting the timer anew each time means the write comes kWriteDelay after the last call, not
// after the first.
void CTextPanel::ScheduleWrite() {
    ::KillTimer(m_hWnd, kWriteTimer);
    ::SetTimer(m_hWnd, kWriteTimer, kWriteDelay, nullptr);
    m_timerRunning = true;
    MarkPending();
}

// Only the first change since the last write records the target. If the user types with frame A
// selected and the selection then moves to B, the text still goes to A.
void CTextPanel::MarkPending() {
    if (m_writePending)
        return;
    m_writePending = true;
    m_pendingDocument = ActiveDocument();
    m_pendingFrames = SelectedTextFrameIds(m_pendingDocument);
}

// Typing alone marks the text but starts no timer; Enter or the kana keyboard does that.
BOOL CTextPanel::OnBoxChanged() {
    if (!m_settingText)
        MarkPending();
    return FALSE;
}

void CTextPanel::WritePending() {
    if (!m_writePending)
        return;
    // Cleared before the box is read, so that whatever comes in while the
    // card is laid out waits for the next write.
    m_writePending = false;
    m_timerRunning = false;
    if (m_hWnd)
        ::KillTimer(m_hWnd, kWriteTimer);
    // The list is moved to a local, so a change that comes in during the layout can fill
    // m_pendingFrames for the next write without touching this one.
    const std::vector<int> frames = std::move(m_pendingFrames);
    m_pendingFrames.clear();
    // Another card (or none) now: its frames are not the ones typed for.
    PCXDOC document = ActiveDocument();
    if (!document || document != m_pendingDocument || frames.empty())
        return;
    const std::wstring text = GetBoxText();
    const ScopedWaitCursor wait;
    // The former value is put back at the end, so a nested write does not lift the suppression of
    // the outer one.
    const bool echo = std::exchange(m_echoSuppressed, true);
    if (WriteTextFrames(document, frames, text, IsVertical() ? 1 : 2, [](DWORD code) { ShowErrorCode(code); }) > 0)
        RedrawCard();
    m_echoSuppressed = echo;
}

void CTextPanel::OnOK() {
    if (::GetFocus() == TextBox())
        ScheduleWrite();
}

// Besides turning the selected frames, the choice is stored in the document as the direction for
// new text; OnInitDialog reads it back for the next panel.
void CTextPanel::OnDirection(int direction) {
    ShowDirection(direction);
    PCXDOC document = ActiveDocument();
    // The main window turns the selected frames, one undo step; with none
    // selected there is nothing to turn (and nothing to complain about).
    if (document && HasSelectedTurnableFrame(document))
        if (ICommandHost* host = GetCommandHost())
            host->SendCommand(direction == 1 ? ID_縦書きにする : ID_横書きにする);
    if (document)
        SetNewTextDirection(document, direction);
}

// The samples panel is made on first use and kept in m_samples until CloseSamples. If it cannot be
// created the button is unchecked again, so that the button and the panel agree.
void CTextPanel::OpenSamples() {
    UpdateControls();
    if (!m_samples) {
        CSamplePhrasePanel::Host host;
        host.reflect = [this](const std::u16string& text, bool replace) { InsertSample(text, replace); };
        host.edit = TextBox();
        host.useButton = ::GetDlgItem(m_hWnd, kReflect);
        host.rememberSelections = true;
        host.playSound = [](int sound) {
            IPaneHost* paneHost = GetPaneHost();
            if (CUserSettings* settings = paneHost ? paneHost->GetUserSettings() : nullptr)
                PlayOperationSound(*settings, sound);
        };
        auto samples = std::make_unique<CSamplePhrasePanel>(ProgramPartsLibraries(), std::move(host));
        if (!samples->CreatePanel(this)) {
            if (samples->m_hWnd)
                samples->DestroyWindow();
            ::CheckDlgButton(m_hWnd, kSamples, BST_UNCHECKED);
            UpdateControls();
            return;
        }
        // Stored only once its window exists, so a failed attempt leaves m_samples empty.
        m_samples = std::move(samples);
    }
    PlaceSamples();
    ::ShowWindow(m_samples->m_hWnd, SW_SHOWNA);
    // The reflect button depends on m_samples, which may have been null at the first call above.
    UpdateControls();
}

void CTextPanel::CloseSamples() {
    if (!m_samples)
        return;
    if (m_samples->m_hWnd)
        m_samples->DestroyWindow();
    m_samples.reset();
}

// The samples fill the dialog from 2 pixels below their button to the bottom, at full width. With
// the button ending at 200 and a client height of 500 they start at 202 and are 298 high; in a
// dialog too low for them the height is 0, not negative.
void CTextPanel::PlaceSamples() {
    if (!m_samples || !m_samples->m_hWnd)
        return;
    const RECT button = ChildRect(m_hWnd, kSamples);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int top = button.bottom + 2;
    ::SetWindowPos(m_samples->m_hWnd, nullptr, 0, top, client.right, std::max(0, static_cast<int>(client.bottom) - top),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// The sample either replaces the whole text or goes in at the selection. With no text frame
// selected it stays in the box, from where AddTextFrame can use it; otherwise it is written at
// once, without the delay.
void CTextPanel::InsertSample(const std::u16string& text, bool replace) {
    CQNEditText* box = BoxOf(TextBox());
    if (!box)
        return;
    const std::wstring wide(text.begin(), text.end());
    if (replace) {
        box->SetText(wide.c_str());
    } else {
        box->DeleteSelection();
        box->ReplaceSelection(wide.c_str());
    }
    PCXDOC document = ActiveDocument();
    if (!document || !IsAreaTypeSelected(document, 6))
        return;
    PlayInsertSound();
    ApplyText();
}

BOOL CTextPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    ICommandHost* host = GetCommandHost();
    switch (id) {
    case kNewFrame: AddTextFrame(); return TRUE;
    case kVertical: OnDirection(1); return TRUE;
    case kHorizontal: OnDirection(2); return TRUE;
    // The button has already changed its state when the command arrives. On closing, the focus
    // goes to the button first, so it is not left in a panel about to be destroyed.
    case kSamples:
        if (::IsDlgButtonChecked(m_hWnd, kSamples) == BST_CHECKED) {
            OpenSamples();
        } else {
            ::SetFocus(::GetDlgItem(m_hWnd, kSamples));
            UpdateControls();
            CloseSamples();
        }
        return TRUE;
    case kKeyboard: ToggleKeyboard(); return TRUE;
    case kReflect:
        // The use button works only with a sentence selected that is not the trailing entry; the
        // same test governs its enabling in UpdateControls.
        if (m_samples && m_samples->SelectedSentence() >= 0 && !m_samples->IsTrailingSelected())
            m_samples->ReflectSelected();
        return TRUE;
    case kFormat:
        if (host)
            host->SendCommand(kFormatCommand);
        return TRUE;
    case kHelpButton:
        if (host)
            host->SendCommand(kHelpCommand);
        return TRUE;
    case kCloseButton:
        // Posted rather than sent, so that this handler has returned before the screen is closed.
        if (host)
            host->PostCommand(kCloseScreenCommand);
        return TRUE;
    default: return CW2Dialog::OnCommand(wParam, lParam);
    }
}

// True means the paste was refused and the user told. Without a box, without Unicode text or with
// a clipboard that cannot be opened it gives false, and the paste takes its normal way.
bool CTextPanel::RefusesPaste() {
    CQNEditText* box = BoxOf(TextBox());
    if (!box || !::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(m_hWnd))
        return false;
    std::u16string pasted;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const char16_t*>(::GlobalLock(data))) {
            // The text is copied up to its terminating null, so the clipboard can be closed before
            // the trial paste.
            pasted.assign(p, std::char_traits<char16_t>::length(p));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    if (PasteFits(box->Engine().Core(), pasted, kTextLimit))
        return false;
    ShowErrorCode(kTextTooLong);
    return true;
}

BOOL CTextPanel::PreTranslateMessage(MSG* msg) {
    HWND box = TextBox();
    if (box && msg->hwnd == box) {
        // A paste arrives either as the control character 22 of Ctrl+V or as the edit menu's
        // command. Swallowing the message here keeps the box from cutting the text at its limit.
        const bool paste = (msg->message == WM_CHAR && msg->wParam == 22) ||
                           (msg->message == WM_COMMAND && LOWORD(msg->wParam) == kEditMenuPaste);
        if (paste && RefusesPaste())
            return TRUE;
        if (msg->message == WM_KEYDOWN) {
            // Enter starts the write; any later key puts it off.
            if (msg->wParam == VK_RETURN || m_timerRunning)
                ScheduleWrite();
        }
    }
    return CW2Dialog::PreTranslateMessage(msg);
}

void CTextPanel::OnSize(int cx, int) {
    // Growth is measured from the template's width, so repeated sizing does not add up: a start
    // width of 300 and a new one of 360 widen the box and title by 60. Below 300 growth is 0 and
    // both keep their first width.
    const int growth = std::max(0, cx - m_initialWidth);
    if (HWND box = TextBox()) {
        ::SetWindowPos(box, nullptr, m_boxRect.left, m_boxRect.top, m_boxRect.right - m_boxRect.left + growth,
                       m_boxRect.bottom - m_boxRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(box, nullptr, TRUE);
    }
    if (HWND title = ::GetDlgItem(m_hWnd, kTitle))
        ::SetWindowPos(title, nullptr, 0, 0, m_titleRect.right - m_titleRect.left + growth,
                       m_titleRect.bottom - m_titleRect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceSamples();
}

void CTextPanel::ToggleKeyboard() {
    if (!m_keyboard)
        return;
    // The same button opens and closes the keyboard.
    if (m_keyboard->IsOpen()) {
        m_keyboard->Close();
        return;
    }
    // Owned by the main window, over its lower part: the panel runs on below
    // the pane, and a window it owned could end up behind the main window.
    if (m_keyboard->Open(::GetAncestor(m_hWnd, GA_ROOT), kKanaFloatingOnly, true)) {
        m_keyboard->Place(TextBox());
        m_keyboard->Show();
    }
}

LRESULT CTextPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgKanaKeyboard:
        if (m_keyboard && wParam == kKanaInsertText) {
            m_keyboard->InsertKey(lParam);
            // A key of the keyboard marks the box for writing, as Enter does.
            ScheduleWrite();
        } else if (m_keyboard && wParam == kKanaClosed) {
            // The keyboard's own closing notice is answered with Close, so the next press of the
            // button opens it again.
            m_keyboard->Close();
        }
        return 0;
    case WM_TIMER:
        if (wParam == kWriteTimer) {
            WritePending();
            return 0;
        }
        break;
    case kItemLostFocus:
        // Leaving the box writes at once, without waiting for the timer.
        if (static_cast<int>(wParam) == kTextBox)
            WritePending();
        break;
    case WM_SIZE: {
        const LRESULT result = CW2Dialog::WindowProc(msg, wParam, lParam);
        // A size message can come before OnInitDialog has measured the template; m_initialWidth is
        // still 0 then and there is nothing to lay out from.
        if (wParam != SIZE_MINIMIZED && m_initialWidth > 0)
            OnSize(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_DESTROY: {
        // The child controls still exist during WM_DESTROY, so the button can be read here; its
        // state is what OnInitDialog looks up when a later panel starts.
        const bool samplesOn = ::IsDlgButtonChecked(m_hWnd, kSamples) == BST_CHECKED;
        CloseSamples();
        if (m_keyboard)
            m_keyboard->Close();
        ::KillTimer(m_hWnd, kWriteTimer);
        CLongDialogProfile<1> profile(kProfileId);
        profile.item[1] = samplesOn ? 1 : 0;
        profile.Save();
        break;
    }
    default: break;
    }
    return CW2Dialog::WindowProc(msg, wParam, lParam);
}
