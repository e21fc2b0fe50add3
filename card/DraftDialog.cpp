#include "card/DraftDialog.h"

#include "services/commands/HelpTopic.h"
#include "framework/FwDialog.h"
#include "uilib/dialog/DialogObject.h"
#include "uilib/dialog/QxHelp.h"

CDraftDialog::~CDraftDialog() {
    if (m_modeless && m_dialog)
        ::DestroyWindow(m_dialog);
}

DWORD CDraftDialog::HelpContext() const { return DialogHelpTopic(m_dialog, m_templateId); }

INT_PTR CDraftDialog::DoModal(HWND owner) {
    m_modeless = false;
    m_result = 0;
    return RunDialogObject(m_templateId, owner, &DialogProc, this);
}

HWND CDraftDialog::CreateModeless(HWND owner) {
    m_modeless = true;
    m_result = 0;
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), owner, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

void CDraftDialog::End(INT_PTR result) {
    m_result = result;
    if (!m_modeless) {
        ::EndDialog(m_dialog, result);
        return;
    }
    HWND dialog = m_dialog;
    m_dialog = nullptr;
    ::DestroyWindow(dialog);
}

INT_PTR CALLBACK CDraftDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(dialog);
        auto* self = reinterpret_cast<CDraftDialog*>(lParam);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_dialog = dialog;
        self->OnInit();
        return FALSE;  // OnInit set the focus
    }
    auto* self = reinterpret_cast<CDraftDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self || self->m_dialog != dialog)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (self->OnCommand(LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        if (LOWORD(wParam) == IDHELP) {
            HWND owner = ::GetWindow(dialog, GW_OWNER);
            ShowScreenHelp(owner ? owner : dialog, self->HelpContext());
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            self->End(IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        self->OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        return TRUE;
    case WM_TIMER:
        self->OnTimer(wParam);
        return TRUE;
    case WM_DRAWITEM:
        return self->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_HSCROLL:
        self->OnHScroll(reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            self->OnSize(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = self->OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<INT_PTR>(brush);
        return self->OnOtherMessage(message, wParam, lParam) ? TRUE : FALSE;
    case WM_GETMINMAXINFO:
        if (self->m_minTrack.cx > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {self->m_minTrack.cx, self->m_minTrack.cy};
            return TRUE;
        }
        return FALSE;
    default:
        return self->OnOtherMessage(message, wParam, lParam) ? TRUE : FALSE;
    }
}
