/*
 * Shows the remembered layout choice, takes clicks on it and runs the layout on the host's
 * document. Clicks are written to m_values at once, while a run reads the controls themselves
 * through Choice. Everything asked of the main window goes through the callbacks in m_host, each
 * tested before it is called. The profile is read once in OnInitDialog and written on WM_DESTROY,
 * so a choice is remembered even when no run was made.
 */
#include "card/message/picture/AutoLayoutDialog.h"

#include <algorithm>

#include "card/message/picture/AutoLayoutPlan.h"
#include "card/message/picture/AutoLayoutProgress.h"
#include "services/settings/DialogProfile.h"

namespace {

// Numbers up to 9 are also the indexes into m_values; top and left are 32-bit and have variables
// of their own.
enum : int { kTypeItem = 1, kPlacementItem = 7, kMirrorItem = 8, kTopItem = 10, kLeftItem = 11 };

class CAutoLayoutProfile : public CDialogProfile {
public:
    CAutoLayoutProfile(std::int16_t* values, std::int32_t& top, std::int32_t& left)
        : CDialogProfile(CAutoLayoutDialog::kProfileId), m_values(values), m_top(top), m_left(left) {}
    // Serves loading and saving alike, the direction being in mode. An item whose kind does not
    // match its number is passed over, and the bound of 9 keeps the index inside the ten-element
    // array.
    void ExchangeItem(int item, int kind, int mode) override {
        if (item >= 1 && item <= 9 && kind == kItemShort)
            ExchangeShort(item, m_values[item], kind, mode);
        else if (item == kTopItem && kind == kItemInt)
            ExchangeInt(item, m_top, kind, mode);
        else if (item == kLeftItem && kind == kItemInt)
            ExchangeInt(item, m_left, kind, mode);
    }

private:
    // These refer to the dialog's own members, so a load fills them directly. The object is only
    // made as a temporary for one Load call.
    std::int16_t* m_values;
    std::int32_t& m_top;
    std::int32_t& m_left;
};

}  // namespace

CAutoLayoutDialog::CAutoLayoutDialog(Host host, CFwWnd* owner)
    : CQxDialog(kTemplateId, owner), m_host(std::move(host)) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CAutoLayoutDialog::OnInitDialog() {
    CQxDialog::OnInitDialog();
    CAutoLayoutProfile(m_values, m_top, m_left).Load(kExchangeLoad);
    // Only the button shown falls back to type 0; m_values keeps the stored number, which is saved
    // again unless a type is clicked.
    int type = m_values[kTypeItem];
    if (type < 0 || type >= kLayoutEdge + 1)
        type = 0;  // type 5 is kept but never run
    ::CheckRadioButton(m_hWnd, kFirstType, kLastType, kFirstType + type);
    ::CheckRadioButton(m_hWnd, kWholePaper, kPrintable, m_values[kPlacementItem] == 1 ? kPrintable : kWholePaper);
    // The order of the two entries matters: index 0 stands for mirror value 1 and index 1 for
    // value 2, here and in Choice and StoreMirror.
    HWND axis = ::GetDlgItem(m_hWnd, kMirrorAxis);
    ::SendMessageW(axis, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"左右"));
    ::SendMessageW(axis, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"上下"));
    ::SendMessageW(axis, CB_SETCURSEL, m_values[kMirrorItem] == 2 ? 1 : 0, 0);
    ::CheckDlgButton(m_hWnd, kMirror, m_values[kMirrorItem] != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(axis, m_values[kMirrorItem] != 0);

    // First opening: beside the card window's top right corner.
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    POINT at{m_left, m_top};
    // Both at -1 means no place was saved yet.
    if (m_left == -1 && m_top == -1) {
        const RECT card = m_host.cardWindowRect ? m_host.cardWindowRect() : RECT{};
        at = {card.right, card.top};
    }
    // Kept on the screen.
    const RECT screen{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                      ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // The upper limit is applied first, so a dialog larger than the screen keeps its left and top
    // edges visible. With a screen from 0 to 1920 and a width of 400, a saved 1900 becomes 1520.
    at.x = std::max<LONG>(screen.left, std::min<LONG>(at.x, screen.right - w));
    at.y = std::max<LONG>(screen.top, std::min<LONG>(at.y, screen.bottom - h));
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

AutoLayoutChoice CAutoLayoutDialog::Choice() const {
    AutoLayoutChoice choice;
    // Covers types 1 to 4 only; the first and the last button both leave the default type 0.
    for (int id = kFirstType + 1; id <= kLastType - 1; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            choice.type = id - kFirstType;
    choice.printable = ::IsDlgButtonChecked(m_hWnd, kPrintable) == BST_CHECKED;
    if (::IsDlgButtonChecked(m_hWnd, kMirror) == BST_CHECKED)
        choice.mirror = ::SendDlgItemMessageW(m_hWnd, kMirrorAxis, CB_GETCURSEL, 0, 0) == 1 ? 2 : 1;
    return choice;
}

void CAutoLayoutDialog::Run() {
    PCXDOC document = m_host.document ? m_host.document() : nullptr;
    if (!document)
        return;
    // Messages are pumped between copies, so the main window stays locked until the run and the
    // refresh are over. It is released before the question or the report appears.
    if (m_host.lockMainWindow)
        m_host.lockMainWindow(true);
    CAutoLayoutProgress progress(this);
    AutoLayoutHooks hooks;
    hooks.progress = &progress;
    hooks.ask = m_host.ask;
    hooks.otherFramesBlocked = m_host.otherFramesBlocked;
    const std::uint32_t code = RunAutoLayout(document, Choice(), hooks);
    if (m_host.refreshCard)
        m_host.refreshCard();
    if (m_host.lockMainWindow)
        m_host.lockMainWindow(false);
    if (code == 0) {
        // Without an ask callback the result stays. Any answer but 5 takes the run back with a
        // single undo, which relies on RunAutoLayout grouping its changes into one step.
        const int answer = m_host.ask ? m_host.ask(kAutoLayoutKeep) : 5;
        if (answer != 5 && m_host.undo)
            m_host.undo();
    } else if (code != kAutoLayoutDeclined && m_host.report) {
        m_host.report(code);
    }
}

// Starts a run instead of ending the dialog, which stays open for another one.
void CAutoLayoutDialog::OnOK() { Run(); }

void CAutoLayoutDialog::OnCancel() {
    if (m_host.close)
        m_host.close();
    else
        DestroyWindow();
}

// Off is stored as 0, so the axis is remembered only while mirroring is on.
void CAutoLayoutDialog::StoreMirror() {
    const bool on = ::IsDlgButtonChecked(m_hWnd, kMirror) == BST_CHECKED;
    const bool second = ::SendDlgItemMessageW(m_hWnd, kMirrorAxis, CB_GETCURSEL, 0, 0) == 1;
    m_values[kMirrorItem] = static_cast<std::int16_t>(on ? (second ? 2 : 1) : 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMirrorAxis), on);
}

BOOL CAutoLayoutDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id >= kFirstType && id <= kLastType && code == BN_CLICKED) {
        // The button's distance from the first one is the type: 8160 gives 3.
        m_values[kTypeItem] = static_cast<std::int16_t>(std::clamp(id - kFirstType, 0, 5));
        return TRUE;
    }
    switch (id) {
    case kWholePaper:
    case kPrintable:
        if (code == BN_CLICKED)
            m_values[kPlacementItem] = id == kPrintable ? 1 : 0;
        return TRUE;
    case kMirror:
        if (code == BN_CLICKED)
            StoreMirror();
        return TRUE;
    case kMirrorAxis:
        if (code == CBN_SELCHANGE)
            StoreMirror();
        return TRUE;
    case kRun:
        if (code == BN_CLICKED)
            Run();
        return TRUE;
    case kClose:
        if (code == BN_CLICKED)
            OnCancel();
        return TRUE;
    default:
        return CQxDialog::OnCommand(wParam, lParam);
    }
}

void CAutoLayoutDialog::SaveProfile() {
    RECT rect{};
    if (::GetWindowRect(m_hWnd, &rect)) {
        m_top = rect.top;
        m_left = rect.left;
    }
    CAutoLayoutProfile(m_values, m_top, m_left).Load(kExchangeSave);
}

LRESULT CAutoLayoutDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Saved before the base class handles the message, while the window still has a rectangle to
    // read.
    if (message == WM_DESTROY)
        SaveProfile();
    return CQxDialog::WindowProc(message, wParam, lParam);
}
