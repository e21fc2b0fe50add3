/*
 * Works on the edit part of a ComboBoxEx32 window by asking the control for it on each call, and
 * remembers that window class's atom for the whole process.
 */
#include "uilib/controls/ComboBoxEx.h"

#include <commctrl.h>

FW_IMPLEMENT_DYNAMIC(CComboBoxEx, CFwComboBox)
FW_IMPLEMENT_DYNAMIC(CIconComboBox, CFwComboBox)

namespace {
ATOM g_comboBoxExAtom = 0;
}

const CFwRuntimeClass* EnterComboBoxExClass() { return FW_RUNTIME_CLASS(CComboBoxEx); }

HWND CComboBoxEx::GetEditWindow() const {
    return m_hWnd ? reinterpret_cast<HWND>(::SendMessageW(m_hWnd, CBEM_GETEDITCONTROL, 0, 0)) : nullptr;
}

void CComboBoxEx::SetEditText(const wchar_t* text) {
    if (HWND edit = GetEditWindow())
        ::SetWindowTextW(edit, text ? text : L"");
}

void CComboBoxEx::SetCaretPos(int position) {
    // Equal start and end collapse the selection to a bare caret. Scrolling is a separate message
    // that must come after the caret has moved.
    HWND edit = GetEditWindow();
    if (!edit)
        return;
    ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(position), position);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

ATOM RememberComboBoxExAtom(HWND window) {
    if (g_comboBoxExAtom || !window)
        return g_comboBoxExAtom;
    // The name is cut to 19 characters, still enough to tell a longer name from the 12 characters
    // compared.
    char name[20] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (::lstrcmpiA(name, "ComboBoxEx32") == 0)
        g_comboBoxExAtom = static_cast<ATOM>(::GetClassLongPtrA(window, GCW_ATOM));
    return g_comboBoxExAtom;
}

LRESULT ComboDeleteString(HWND combo, int index) {
    return ::SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}
