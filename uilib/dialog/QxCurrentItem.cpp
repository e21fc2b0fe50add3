/*
 * Moves the library's current-item mark to another dialog item and brings what depends on it into
 * line. SetCurrentItem drives the steps in order: accessibility event, the mark itself, remembered
 * items, focus loss of a windowless item, container focus sites and finally the default button
 * look. The helpers accept items with a window as well as windowless ones, mostly by sending
 * messages through the item.
 */
#include "uilib/dialog/QxCurrentItem.h"

#include "framework/FwOleControlContainer.h"
#include "framework/FwWnd.h"
#include "uilib/accessibility/AccessibilityEvents.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDialogKeyboard.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/windowless/QxDlgItemWindowless.h"

namespace {

// Zero for a null item, which lets callers test a button they may not have found.
UINT DlgCode(CQxDlgItem* item) { return item ? static_cast<UINT>(item->SendMessage(WM_GETDLGCODE)) : 0; }

bool IsPushButton(CQxDlgItem* item) { return (DlgCode(item) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The item must not be null; SetCurrentItem makes sure by testing its dialog code first. An item
// that has no window and is not windowless counts as disabled.
bool IsEnabledItem(CQxDlgItem* item) {
    if (HWND window = item->GetSafeHwnd())
        return ::IsWindowEnabled(window) != FALSE;
    auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item);
    return windowless && windowless->IsEnabled();
}

// Where a button's look changes: its window, or the dialog that draws it.
void UpdateButton(CQxDlgItem* item) {
    if (!item)
        return;
    HWND window = item->GetSafeHwnd() ? item->GetSafeHwnd() : item->GetDialog();
    if (window)
        ::UpdateWindow(window);
}

CQxDialog* LibraryDialogOf(CQxDlgItem* item) {
    return item ? CQxDialogKeyboard::FindLibraryDialog(item->GetDialog()) : nullptr;
}

HWND TopLevelOf(CQxDlgItem* item) {
    HWND dialog = item ? item->GetDialog() : nullptr;
    return dialog ? ::GetAncestor(dialog, GA_ROOT) : nullptr;
}

CFwOleControlContainer* ContainerOf(CQxDlgItem* item) {
    CFwWnd* dialog = item && item->GetDialog() ? CFwWnd::FromHandlePermanent(item->GetDialog()) : nullptr;
    return dialog ? dialog->m_pCtrlCont : nullptr;
}

// The old item's dialog gets it back when the focus returns from another
// top-level window; the new item's dialog has its focus back.
void UpdateRememberedItems(CQxDlgItem* previous, CQxDlgItem* item) {
    if (previous && item && previous != item && TopLevelOf(previous) != TopLevelOf(item))
        if (CQxDialog* old = LibraryDialogOf(previous))
            old->RememberItem(previous);
    if (CQxDialog* dialog = LibraryDialogOf(item); dialog && dialog->GetRememberedItem())
        dialog->RememberItem(nullptr);
}

// Containers learn which of their sites has the focus: none for windowless
// and plain items.
void UpdateFocusSites(CQxDlgItem* previous, CQxDlgItem* item) {
    CFwOleControlContainer* container = ContainerOf(item);
    if (container)
        container->SetFocusSite(CQxDialogKeyboard::FindControlSite(item->GetDialog(), item->GetSafeHwnd()));
    // When both items share a container, the call above has already replaced the site, and
    // clearing it here would wipe the new one.
    if (CFwOleControlContainer* old = ContainerOf(previous); old && old != container)
        old->SetFocusSite(nullptr);
}

}  // namespace

// A push button stands for itself; for other items it is the default button of the dialog. Null
// when there is no library dialog or the default id does not lead to a push button.
CQxDlgItem* DefaultButtonFor(CQxDlgItem* item) {
    if (!item)
        return nullptr;
    if (IsPushButton(item))
        return item;
    HWND dialog = item->GetDialog();
    // Items of a nested dialog use the default button of the dialog around it.
    if (CQxDialogKeyboard::IsNestedInLibraryDialog(dialog))
        dialog = ::GetParent(dialog);
    CQxDialog* library = CQxDialogKeyboard::FindLibraryDialog(dialog);
    if (!library)
        return nullptr;
    LRESULT defId = ::SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // Without DC_HASDEFID the low word is no button id, so the library's own default id is used.
    int id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : library->m_nDefaultId;
    CQxDlgItem* button = library->FindDlgItem(id);
    return IsPushButton(button) ? button : nullptr;
}

CQxDlgItem* SetCurrentItem(CQxDlgItem* item) {
    if (item && item->GetId() != 0 && item->GetId() != 0x7C00)
        CallNotifyWinEvent(EVENT_OBJECT_FOCUS, item->GetDialog(), OBJID_CLIENT, item->GetId());
    CQxDlgItem* previous = GetCurrentDlgItem();
    // Set ahead of the messages below, so that their handlers already find the new item as the
    // current one.
    SetCurrentDlgItem(item);
    UpdateRememberedItems(previous, item);
    // Windows sends WM_KILLFOCUS only to real windows, so a windowless item is told here. The
    // parameter is null when the new item has no window either.
    if (previous && previous != item && !previous->GetSafeHwnd())
        previous->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(item ? item->GetSafeHwnd() : nullptr));
    UpdateFocusSites(previous, item);
    CQxDlgItem* oldButton = DefaultButtonFor(previous);
    CQxDlgItem* newButton = DefaultButtonFor(item);
    // Going from a plain push button to an edit takes the default look off that button and returns
    // it to the dialog's default one. Between two edits of one dialog both lookups give the same
    // button and nothing is redrawn.
    if (oldButton != newButton) {
        if (DlgCode(oldButton) & DLGC_DEFPUSHBUTTON)
            oldButton->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        // A disabled button does not get the default look.
        if ((DlgCode(newButton) & DLGC_UNDEFPUSHBUTTON) && IsEnabledItem(newButton))
            newButton->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        UpdateButton(oldButton);
        UpdateButton(newButton);
    }
    return previous;
}
