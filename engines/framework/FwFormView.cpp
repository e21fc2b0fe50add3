/*
 * Shows a dialog template inside a scroll view. Creating the view also creates the dialog as its
 * child, moves it to the view's origin and takes its size as the scroll range; a failure at any of
 * these creation steps returns -1, which stops the view's creation.
 */
#include "framework/FwFormView.h"

FW_IMPLEMENT_DYNAMIC(CFwFormView, CFwScrollView)

FW_BEGIN_MESSAGE_MAP(CFwFormView, CFwScrollView)
    FW_ON_WM_CREATE()
FW_END_MESSAGE_MAP()

namespace {

// The form's dialog passes its controls' commands and notifications to the view.
INT_PTR CALLBACK FormDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // FALSE keeps the dialog manager from setting the focus itself.
        return FALSE;
    }
    if (msg == WM_COMMAND || msg == WM_NOTIFY) {
        // A dialog procedure returns only whether it handled the message, so the view's actual
        // answer travels through DWLP_MSGRESULT.
        LRESULT result = ::SendMessageW(::GetParent(dialog), msg, wParam, lParam);
        ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

CFwFormView::CFwFormView(UINT templateId) : m_nIDTemplate(templateId) {}

int CFwFormView::OnCreate(LPCREATESTRUCT cs) {
    if (CFwView::OnCreate(cs) == -1) {
        return -1;
    }
    LPCSTR name = MAKEINTRESOURCEA(m_nIDTemplate);
    HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!inst) {
        return -1;
    }
    m_hWndForm = ::CreateDialogParamW(inst, MAKEINTRESOURCEW(m_nIDTemplate), m_hWnd, &FormDialogProc, 0);
    if (!m_hWndForm) {
        return -1;
    }
    CFwRect form;
    ::GetWindowRect(m_hWndForm, &form);
    ::SetWindowPos(m_hWndForm, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hWndForm, SW_SHOWNA);
    // In MM_TEXT one unit is one pixel, so the dialog's window size serves unchanged.
    SetScrollSizes(MM_TEXT, form.Size());
    return 0;
}

void CFwFormView::OnInitialUpdate() {
    CFwScrollView::OnInitialUpdate();
}
