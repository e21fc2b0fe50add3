/*
 * Hosts a format dialog's window and hands its messages to the derived class's handlers. DoModal
 * and Create pass the object as the creation parameter, WM_INITDIALOG keeps it in DWLP_USER, and
 * later messages find it there. Finish ends the window in the way it was opened, and WM_DESTROY
 * clears m_window after OnDestroy has run.
 */
#include "card/format/FormatDialog.h"

#include "card/format/FormatPage.h"
#include "controls/color/ColorControls.h"
#include "framework/FwDialog.h"
#include "services/commands/HelpTopic.h"
#include "uilib/dialog/DialogObject.h"
#include "uilib/dialog/QxHelp.h"

// Only a modeless window is destroyed here; once WM_DESTROY has cleared m_window a further call
// does nothing.
void CFormatDialog::Close() {
    if (m_window && !m_modal)
        ::DestroyWindow(m_window);
}

INT_PTR CFormatDialog::DoModal(HWND owner) {
    // A template may hold colour pickers of its own, not only its pages.
    InstallColorControls();
    m_modal = true;
    return RunDialogObject(m_templateId, owner, &DialogProc, this);
}

HWND CFormatDialog::Create(HWND owner) {
    InstallColorControls();
    m_modal = false;
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), owner, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

void CFormatDialog::Finish(INT_PTR result) {
    m_result = result;
    if (m_modal)
        ::EndDialog(m_window, result);
    else
        ::DestroyWindow(m_window);
}

INT_PTR CALLBACK CFormatDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(window);
        auto* dialog = reinterpret_cast<CFormatDialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_window = window;
        // Fail called within OnInit has already run Finish and set m_result to 3. Testing for 0
        // keeps the dialog from being ended twice, while a plain false still ends it here.
        if (!dialog->OnInit() && dialog->m_result == 0)
            dialog->Finish(kPendingError);
        return TRUE;
    }
    auto* dialog = reinterpret_cast<CFormatDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    // Messages such as WM_SETFONT come before WM_INITDIALOG, when no object is stored yet.
    if (!dialog)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == dialog->m_previewId) {
            if (HIWORD(wParam) == BN_CLICKED)
                dialog->OnPreview(::IsDlgButtonChecked(window, dialog->m_previewId) == BST_CHECKED);
            return TRUE;
        }
        switch (LOWORD(wParam)) {
        case IDOK: dialog->OnOk(); return TRUE;
        case IDCANCEL: dialog->OnCancel(); return TRUE;
        case IDHELP:
            // The topic the page shown named, else the template's.
            ShowScreenHelp(window, DialogHelpTopic(window, dialog->m_templateId));
            return TRUE;
        default: return dialog->OnControl(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        }
    case WM_NOTIFY:
        if (const int index = SelectedTab(lParam, dialog->m_tabId); index >= 0) {
            dialog->OnTab(index);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        dialog->OnDestroy();
        dialog->m_window = nullptr;
        return FALSE;
    default: return FALSE;
    }
}
