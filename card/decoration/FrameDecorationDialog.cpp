/*
 * Runs the decoration dialog as a row of tabs over one shared model. OnInit loads the model from
 * the selected frames and turns the features it supports into tabs; SelectTab builds one page at a
 * time and gives it the model and a callback to Changed. Changed applies the working copy while
 * the preview is on, then refreshes the page and the margin button. OnOk and OnCancel only have to
 * settle what the preview state has left open, and OnDestroy stores the window's place and size,
 * which StartSizing reads at the next opening.
 */
#include "card/decoration/FrameDecorationDialog.h"

#include <algorithm>

#include "card/AreaSelection.h"
#include "card/ScopedWaitCursor.h"
#include "card/decoration/BackgroundDesignPage.h"
#include "card/decoration/CutoutPages.h"
#include "card/decoration/LetterPaperPages.h"
#include "card/decoration/PhotoFrameDesignPage.h"
#include "card/decoration/FrameMarginDialog.h"
#include "uilib/dialog/QxMessageBox.h"

using namespace decoration;

namespace {

enum ProfileItem { kPreviewItem = 1, kLeftItem = 2, kTopItem = 3, kWidthItem = 4, kHeightItem = 5 };
// These values index kKindNames, so the two must keep the same order.
enum DecorationKind { kDecorationKind = 0, kBackgroundKind = 1, kLetterPaperKind = 2, kPhotoFrameKind = 3, kCutoutKind = 4 };
constexpr const wchar_t* kKindNames[] = {L"枠飾り", L"背景", L"便せん", L"写真フレーム", L"型抜き"};
// The dialog whose tabs Ctrl+Tab steps (one modal decoration dialog at a time).
CFrameDecorationDialog* g_keyDialog = nullptr;

}  // namespace

// The model is built on m_defaults, which the class declares before it, so the store exists first
// and is destroyed last.
CFrameDecorationDialog::CFrameDecorationDialog(PCXDOC document, int initialTab)
    : CFormatDialog(kTemplateId, 0, kPreviewBox), m_document(document), m_model(m_defaults), m_initialTab(initialTab) {}

CFrameDecorationDialog::~CFrameDecorationDialog() { Close(); }

bool CFrameDecorationDialog::OnInit() {
    int focus = -1;
    // Load runs only after a selected area was found, since it needs the focus that the search
    // fills in.
    if (FindSelectedArea(m_document, focus) != 0 ||
        !m_model.Load(m_document, focus, SelectedDecoratableAreas(m_document), false))
        ShowErrorCode(kFailed);

    // Offered kinds are packed to the left in this order. A frame with only decoration and letter
    // paper gets them on buttons 0 and 1, and the other three buttons are hidden.
    if (m_model.Supports(kFeatureDecoration))
        m_kinds.push_back(kDecorationKind);
    if (m_model.Supports(kFeatureBackground))
        m_kinds.push_back(kBackgroundKind);
    if (m_model.Supports(kFeatureLetterPaper))
        m_kinds.push_back(kLetterPaperKind);
    if (m_model.Supports(kFeaturePhotoFrame)) {
        // One feature brings two tabs, the photo frame and the cutout.
        m_kinds.push_back(kPhotoFrameKind);
        m_kinds.push_back(kCutoutKind);
    }
    for (int i = 0; i < 5; ++i) {
        HWND button = ::GetDlgItem(m_window, kTabButtons[i]);
        const bool offered = i < static_cast<int>(m_kinds.size());
        ::ShowWindow(button, offered ? SW_SHOW : SW_HIDE);
        if (offered)
            ::SetWindowTextW(button, kKindNames[m_kinds[static_cast<std::size_t>(i)]]);
    }
    // An initial tab that is not offered falls back to the first: 2 with only two kinds shows tab
    // 0. With no kinds at all no page is made, which is why m_page is tested elsewhere.
    if (!m_kinds.empty())
        SelectTab(m_initialTab >= 0 && m_initialTab < static_cast<int>(m_kinds.size()) ? m_initialTab : 0);

    // Any stored value except 0 turns the preview on. It has to be set before ApplyIfPreview
    // below, which depends on it.
    m_model.previewOn = m_profile.item[kPreviewItem] != 0;
    ::CheckDlgButton(m_window, kPreviewBox, m_model.previewOn ? BST_CHECKED : BST_UNCHECKED);
    // Several frames look like the focused one from the start.
    if (m_model.saved.size() > 1 && !m_model.ApplyIfPreview())
        ShowErrorCode(kFailed);
    if (FilterAreaCommands(m_document, m_model.working.areaIndex, 1) != 0)
        ::ShowWindow(::GetDlgItem(m_window, kMargins), SW_HIDE);
    // The box states the opposite of the flag: a set kNoDecorationWhenEmpty shows as unchecked.
    if (m_model.Supports(kFeatureEmptyDecoration))
        ::CheckDlgButton(m_window, kDecorateEmpty,
                         (m_model.working.Area().flags & kNoDecorationWhenEmpty) ? BST_UNCHECKED : BST_CHECKED);
    else
        ::ShowWindow(::GetDlgItem(m_window, kDecorateEmpty), SW_HIDE);
    RefreshMarginButton();
    StartSizing();
    // The hook covers this thread alone. Its procedure is static and gets no dialog pointer, so it
    // finds the dialog through g_keyDialog, which is set before the hook can be called.
    if (!m_keyFilter) {
        g_keyDialog = this;
        m_keyFilter = ::SetWindowsHookExW(WH_MSGFILTER, &KeyFilter, nullptr, ::GetCurrentThreadId());
    }
    return true;
}

// The order matters: the window first grows to make room for the grip, that size becomes the least
// one, and the remembered size is applied last, once the layout is attached and can move the
// controls along.
void CFrameDecorationDialog::StartSizing() {
    RECT client{}, area{};
    ::GetClientRect(m_window, &client);
    HWND pageArea = ::GetDlgItem(m_window, kPageArea);
    ::GetWindowRect(pageArea, &area);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&area), 2);
    RECT window{};
    ::GetWindowRect(m_window, &window);
    // Room for the grip when the page area reaches the bottom.
    const int extra = ::GetSystemMetrics(SM_CYHSCROLL) + (area.bottom - client.bottom);
    // With a scroll bar height of 17 and a page area ending 5 above the client's bottom, the
    // window grows by 12. Zero or less means the grip already fits.
    if (extra > 0) {
        window.bottom += extra;
        ::SetWindowPos(m_window, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(m_window, &client);
    }
    ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                      0, 0, client.right, client.bottom, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSizeGrip)),
                      ::GetModuleHandleW(nullptr), nullptr);
    using A = CAnchoredLayout;
    m_layout.Attach(m_window,
                    {{kPageArea, A::kGrowX | A::kGrowY}, {kSeparator, A::kGrowX}, {IDOK, A::kMoveX | A::kMoveY},
                     {IDCANCEL, A::kMoveX | A::kMoveY}, {9, A::kMoveX | A::kMoveY}, {kMargins, A::kMoveX | A::kMoveY},
                     {kPreviewBox, A::kMoveY}, {kDecorateEmpty, A::kMoveY}, {kSizeGrip, A::kMoveX | A::kMoveY}},
                    [this] {
                        // The page is a separate window that the anchors do not know, so it is
                        // laid over the page area again after the controls move.
                        if (m_page && m_page->Window())
                            PlacePageOver(m_page->Window(), ::GetDlgItem(m_window, kPageArea));
                        ::RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
                    });
    // The rectangle was read before the growth, but its bottom was raised by the same amount, so
    // this is the size including the grip's room.
    const SIZE least{window.right - window.left, window.bottom - window.top};
    m_layout.KeepAtLeast(least);
    // The size it had last, at least the made one and at most the screen.
    RECT screen{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    // std::clamp needs an upper bound no smaller than the lower one, and the inner max ensures it.
    // On a screen smaller than the dialog the least size wins, and a stored -1 also ends at the
    // least size.
    const int width = std::clamp<int>(m_profile.item[kWidthItem], least.cx, std::max<int>(least.cx, screen.right - screen.left));
    const int height = std::clamp<int>(m_profile.item[kHeightItem], least.cy, std::max<int>(least.cy, screen.bottom - screen.top));
    // A -1 in either coordinate counts as no remembered place, and the window then stays where it
    // is.
    const bool placed = m_profile.item[kLeftItem] != -1 && m_profile.item[kTopItem] != -1;
    ::SetWindowPos(m_window, nullptr, placed ? m_profile.item[kLeftItem] : 0, placed ? m_profile.item[kTopItem] : 0, width,
                   height, SWP_NOZORDER | SWP_NOACTIVATE | (placed ? 0 : SWP_NOMOVE));
    if (placed) {
        // Kept on the screen whatever the screen became.
        ::GetWindowRect(m_window, &window);
        // On a work area from 0 to 1920, a dialog 800 wide stored at 1500 moves to 1120. One wider
        // than the screen starts at the left edge.
        const int left = std::clamp<int>(window.left, screen.left, std::max<int>(screen.left, screen.right - width));
        const int top = std::clamp<int>(window.top, screen.top, std::max<int>(screen.top, screen.bottom - height));
        ::SetWindowPos(m_window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CFrameDecorationDialog::StepTab(int by) {
    const int count = static_cast<int>(m_kinds.size());
    if (count == 0)
        return;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. From tab 0 of 4, a step of -1 gives 3.
    const int index = ((m_tab + by) % count + count) % count;
    SelectTab(index);
    ::SetFocus(::GetDlgItem(m_window, kTabButtons[index]));
}

// Sees the messages of modal dialog loops on this thread before the dialog handles them. Returning
// 1 swallows Ctrl+Tab, so it does not also move the focus as a plain Tab would; everything else
// goes on to the next hook.
LRESULT CALLBACK CFrameDecorationDialog::KeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    CFrameDecorationDialog* dialog = g_keyDialog;
    // Anywhere in the dialog and its pages, not in a dialog it opened.
    if (code == MSGF_DIALOGBOX && dialog && dialog->m_window && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB &&
        (::GetKeyState(VK_CONTROL) & 0x8000) &&
        (msg->hwnd == dialog->m_window || ::IsChild(dialog->m_window, msg->hwnd))) {
        dialog->StepTab((::GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1);
        return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The index must lie within m_kinds, as it is used unchecked; the callers see to that by testing
// or wrapping it. The page is built anew each time, so what has to survive a tab change must be in
// the model.
void CFrameDecorationDialog::SelectTab(int index) {
    // The window goes before its page object, so that the page is still whole while its window is
    // being destroyed.
    if (m_page && m_page->Window())
        ::DestroyWindow(m_page->Window());
    m_page.reset();
    const auto changed = [this] { Changed(); };
    const int kind = m_kinds[static_cast<std::size_t>(index)];
    if (kind == kBackgroundKind)
        m_page = std::make_unique<CBackgroundDesignPage>(m_model, changed);
    else if (kind == kLetterPaperKind)
        m_page = std::make_unique<CLetterPaperDesignPage>(m_model, changed);
    else if (kind == kPhotoFrameKind)
        m_page = std::make_unique<CPhotoFrameDesignPage>(m_model, changed);
    else if (kind == kCutoutKind)
        m_page = std::make_unique<CCutoutDesignPage>(m_model, changed);
    else
        m_page = std::make_unique<CDecorationDesignPage>(m_model, changed);
    // The page needs its window before Refresh can fill the controls.
    PlacePageOver(m_page->Create(m_window), ::GetDlgItem(m_window, kPageArea));
    m_page->Refresh();
    m_tab = index;
    for (int i = 0; i < 5; ++i)
        ::CheckDlgButton(m_window, kTabButtons[i], i == index ? BST_CHECKED : BST_UNCHECKED);
}

void CFrameDecorationDialog::RefreshMarginButton() {
    // While the text follows a shown decoration the shape places it, not the margins.
    const PcxAreaRecord& a = m_model.working.Area();
    const bool follows = (a.flags & kTextFollowsShape) && a.decorationOn;
    ::EnableWindow(::GetDlgItem(m_window, kMargins), m_model.Supports(kFeatureMargins) && !follows);
}

// The page is refreshed even when the preview is off or applying failed, because the working copy
// has changed in either case and controls may depend on it.
void CFrameDecorationDialog::Changed() {
    const ScopedWaitCursor wait;
    if (!m_model.ApplyIfPreview())
        ShowErrorCode(kFailed);
    if (m_page)
        m_page->Refresh();
    RefreshMarginButton();
}

// Switching on applies the working copy to the frames, switching off brings back their saved
// state. OnOk and OnCancel rely on this: with the preview off the frames are as they were.
void CFrameDecorationDialog::OnPreview(bool on) {
    const ScopedWaitCursor wait;
    m_model.previewOn = on;
    if (!(on ? m_model.ApplyToAll() : m_model.RestoreAll()))
        ShowErrorCode(kFailed);
}

bool CFrameDecorationDialog::OnControl(int id, int code) {
    for (int i = 0; i < static_cast<int>(m_kinds.size()); ++i)
        if (id == kTabButtons[i] && code == BN_CLICKED) {
            SelectTab(i);
            return true;
        }
    if (id == kMargins && code == BN_CLICKED) {
        // The margin dialog works on this dialog's own model, so accepted margins are in the
        // working copy when it closes.
        CFrameMarginDialog margins(m_document, m_model);
        margins.DoModal(m_window);
        return true;
    }
    if (id == kDecorateEmpty && code == BN_CLICKED) {
        PcxAreaRecord& a = m_model.working.Area();
        // Checked means decorate even when empty, so checking clears the flag and unchecking sets
        // it.
        a.flags = ::IsDlgButtonChecked(m_window, kDecorateEmpty) == BST_CHECKED ? a.flags & ~kNoDecorationWhenEmpty
                                                                                : a.flags | kNoDecorationWhenEmpty;
        Changed();
        return true;
    }
    return false;
}

// Typed lengths are taken first so that both the saved defaults and the frames receive them. With
// the preview on the frames are kept up to date by Changed, so only the other case applies the
// copy here.
void CFrameDecorationDialog::OnOk() {
    // Enter in a length field: its value counts as left.
    if (auto* paper = dynamic_cast<CLetterPaperDesignPage*>(m_page.get()))
        paper->TakeFields();
    m_model.SaveDefaults();
    const ScopedWaitCursor wait;
    if (!m_model.previewOn && !m_model.ApplyToAll())
        ShowErrorCode(kFailed);
    Finish(IDOK);
}

// Only an active preview has altered the frames; otherwise there is nothing to bring back.
void CFrameDecorationDialog::OnCancel() {
    const ScopedWaitCursor wait;
    if (m_model.previewOn && !m_model.RestoreAll())
        ShowErrorCode(kFailed);
    Finish(IDCANCEL);
}

// The place, size and preview state are stored here rather than in OnOk, so they are remembered
// after Cancel too.
void CFrameDecorationDialog::OnDestroy() {
    // Only the dialog that installed the hook clears the global pointer.
    if (m_keyFilter) {
        ::UnhookWindowsHookEx(m_keyFilter);
        m_keyFilter = nullptr;
        g_keyDialog = nullptr;
    }
    RECT rc{};
    if (::GetWindowRect(m_window, &rc)) {
        m_profile.item[kLeftItem] = rc.left;
        m_profile.item[kTopItem] = rc.top;
        m_profile.item[kWidthItem] = rc.right - rc.left;
        m_profile.item[kHeightItem] = rc.bottom - rc.top;
    }
    m_profile.item[kPreviewItem] = m_model.previewOn ? 1 : 0;
    m_profile.Save();
}
