#pragma once
// The library's wide-character combo boxes: CComboBoxEx over the system's
// "ComboBoxEx32" (its edit part takes UTF-16 text directly) and
// CIconComboBox, the picture combo of the same family. Proxies tell them
// from the library's own combo by their runtime class.
#include <windows.h>

#include "framework/FwComboBox.h"

class CComboBoxEx : public CFwComboBox {
    FW_DECLARE_DYNAMIC(CComboBoxEx)
public:
    // The edit part, null without one (drop-down lists).
    HWND GetEditWindow() const;
    void SetEditText(const wchar_t* text);
    // The caret at position, scrolled into view.
    void SetCaretPos(int position);
};

class CIconComboBox : public CFwComboBox {
    FW_DECLARE_DYNAMIC(CIconComboBox)
};

// Makes sure the CComboBoxEx record is in the framework's class list (its
// registration is linked only with this file), so that it can be found by
// name from the start; returns the record.
const CFwRuntimeClass* EnterComboBoxExClass();

// Keeps the class atom of the first window whose class name (its first 19
// characters, any case) is "ComboBoxEx32"; later calls change nothing once
// one is kept. The kept atom, 0 while none.
ATOM RememberComboBoxExAtom(HWND window);
// CB_DELETESTRING to the combo box; its answer (the count left, or CB_ERR).
LRESULT ComboDeleteString(HWND combo, int index);
