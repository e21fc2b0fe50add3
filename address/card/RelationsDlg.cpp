/*
 * Runs a modal dialog with four tabs that all edit one working copy of a record's items. Run reads
 * the copy, installs a keyboard hook and starts the dialog. ShowTab closes the old page, which
 * puts its fields into the copy, before it makes the next page from that copy. OK applies the last
 * page and writes the copy to the record; Cancel leaves the copy unwritten, and both store the
 * window's place.
 */
#include "address/card/RelationsDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "address/card/RelationsPage.h"
#include "services/records/RecordItems.h"
#include "services/settings/DialogProfile.h"
#include "uilib/dialog/DialogObject.h"
#include "framework/FwDialog.h"

namespace {

const wchar_t* const kRelationsTabCaptions[CRelationsDlg::kTabCount] = {L"およろこび", L"おめでた", L"おくやみ",
                                                                        L"お付き合いメモ"};
constexpr DWORD kRelationsHelpIds[CRelationsDlg::kTabCount] = {10182, 11017, 11018, 11042};

// Profile 131: where the window was left (-1 each: never).
class CRelationsProfile : public CDialogProfile {
public:
    // The members get their -1 before this body runs, so Load can replace them with what is
    // stored.
    CRelationsProfile() : CDialogProfile(131) { Load(kExchangeLoad); }
    std::int32_t left = -1, top = -1;
    bool Save() { return Load(kExchangeSave); }
    // One method serves both directions: mode tells ExchangeInt whether to load or to save the
    // member.
    void ExchangeItem(int item, int kind, int mode) override
    {
        if (kind != kItemInt)
            return;
        if (item == 1)
            ExchangeInt(item, left, kind, mode);
        else if (item == 2)
            ExchangeInt(item, top, kind, mode);
    }
};

// The wizard that runs (Ctrl+Tab reaches it through the thread's filter).
CRelationsDlg* g_runningRelations = nullptr;

}  // namespace

CRelationsDlg::CRelationsDlg(HWND parent) : parent_(parent) {}

CRelationsDlg::~CRelationsDlg() = default;

INT_PTR CRelationsDlg::Run()
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    // The record is fixed here, so OK writes to the one that was read even if another becomes
    // current meanwhile.
    rid_ = GetCurrentRecordId();
    copy_.Read(rid_);
    // Kept and put back afterwards, so a dialog started from within another gets the keys while it
    // runs and the outer one gets them again.
    CRelationsDlg* outer = g_runningRelations;
    g_runningRelations = this;
    // A modal dialog runs its own message loop, so Ctrl+Tab has to be caught by a hook, here for
    // this thread alone. If the hook cannot be set the dialog still runs, without that key.
    keyFilter_ = SetWindowsHookExW(WH_MSGFILTER, &KeyFilter, nullptr, GetCurrentThreadId());
    const INT_PTR result = RunDialogObject(kTemplate, parent_, DialogProc, this);
    if (keyFilter_)
        UnhookWindowsHookEx(keyFilter_);
    keyFilter_ = nullptr;
    g_runningRelations = outer;
    return result;
}

LRESULT CALLBACK CRelationsDlg::KeyFilter(int code, WPARAM wParam, LPARAM lParam)
{
    CRelationsDlg* self = g_runningRelations;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && self && self->dialog_ && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB &&
        GetKeyState(VK_CONTROL) < 0 && (msg->hwnd == self->dialog_ || IsChild(self->dialog_, msg->hwnd))) {
        // Going back is a step of 3 forward, which keeps the remainder from turning negative: from
        // tab 0, (0 + 3) % 4 is 3, and from tab 2 it is 1.
        const int step = GetKeyState(VK_SHIFT) < 0 ? kTabCount - 1 : 1;
        self->ShowTab((self->tab_ + step) % kTabCount);
        // A non-zero result marks the message as handled, so the dialog does not also move the
        // focus for the Tab key.
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND CRelationsDlg::PageWindow() const { return page_ ? page_->Window() : nullptr; }

INT_PTR CALLBACK CRelationsDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CRelationsDlg>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        self->OnInit();
        // FALSE keeps the focus where ShowTab put it; TRUE would let the system set it to the
        // dialog's default control.
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            self->OnOk();
            return TRUE;
        case IDCANCEL:
            // This still applies the page to the copy, but the copy is not written to the record
            // on this path.
            self->CloseShownPage();
            self->SavePlace();
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
            // The tab control has already switched when this notice comes. TabCtrl_SetCurSel in
            // ShowTab sends no such notice, so the two do not call each other in a loop.
            self->ShowTab(TabCtrl_GetCurSel(header->hwndFrom));
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        self->page_.reset();
        // From here Window() gives null and KeyFilter passes the keys on.
        self->dialog_ = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void CRelationsDlg::OnInit()
{
    const CRelationsProfile profile;
    HWND tabs = GetDlgItem(dialog_, kTabs);
    for (int i = 0; i < kTabCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kRelationsTabCaptions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    ShowTab(0);
    if (profile.left != -1 && profile.top != -1) {
        // Kept on the screen, whatever screen the place was stored on.
        RECT window{}, screen{};
        GetWindowRect(dialog_, &window);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
        const LONG width = window.right - window.left, height = window.bottom - window.top;
        // On a work area from 0 to 1920, a window 600 wide stored at 1800 goes to 1320, and one
        // stored at -50 goes to 0. The max comes last, so a window wider than the area keeps its
        // left edge in sight.
        const LONG left = std::max(screen.left, std::min<LONG>(profile.left, screen.right - width));
        const LONG top = std::max(screen.top, std::min<LONG>(profile.top, screen.bottom - height));
        SetWindowPos(dialog_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CRelationsDlg::CloseShownPage()
{
    // Apply reads the page's controls, so it has to come before reset destroys them.
    if (page_)
        page_->Apply();
    page_.reset();
}

void CRelationsDlg::ShowTab(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    CloseShownPage();
    tab_ = tab;
    HWND tabs = GetDlgItem(dialog_, kTabs);
    TabCtrl_SetCurSel(tabs, tab);
    auto page = std::make_unique<CRelationsPage>(tab, copy_);
    if (page->Create(dialog_)) {
        // In the tab control's room, above it.
        RECT room{};
        GetWindowRect(tabs, &room);
        MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&room), 2);
        TabCtrl_AdjustRect(tabs, FALSE, &room);
        SetWindowPos(page->Window(), HWND_TOP, room.left, room.top, room.right - room.left, room.bottom - room.top,
                     SWP_SHOWWINDOW);
        // Someone moving along the tabs with the arrow keys keeps the focus on the tab control;
        // otherwise it goes to the page's first field.
        if (GetFocus() != tabs)
            if (HWND first = GetNextDlgTabItem(page->Window(), nullptr, FALSE))
                SetFocus(first);
        page_ = std::move(page);
    }
    SetWindowContextHelpId(dialog_, kRelationsHelpIds[tab]);
}

void CRelationsDlg::OnOk()
{
    // The shown page's fields reach the copy here, so this must come before WriteRelationsCopy.
    CloseShownPage();
    SavePlace();
    const RelationsWriteResult result = WriteRelationsCopy(rid_, copy_);
    if (result != kRelationsWritten) {
        const std::u16string text = RelationsWriteError(result);
        MessageBoxW(dialog_, std::wstring(text.begin(), text.end()).c_str(), L"PORTACD", MB_OK | MB_ICONERROR);
    }
    EndDialog(dialog_, IDOK);
}

void CRelationsDlg::SavePlace()
{
    CRelationsProfile profile;
    RECT window{};
    // A minimised window reports a place that is not its real one, so the stored place is left
    // alone.
    if (!dialog_ || IsIconic(dialog_) || !GetWindowRect(dialog_, &window))
        return;
    profile.left = window.left;
    profile.top = window.top;
    profile.Save();
}
