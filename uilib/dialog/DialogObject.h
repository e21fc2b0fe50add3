#pragma once
// The object behind a plain modal dialog: handed to the dialog at
// its start and kept in DWLP_USER, so the dialog procedure finds it.
#include <windows.h>

#include "framework/FwDialog.h"

// Owned as FwModalOwner says, so that the dialog never hands the activation
// to a window that another dialog keeps disabled.
template <class T>
INT_PTR RunDialogObject(UINT templateId, HWND parent, DLGPROC proc, T* object)
{
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), FwModalOwner(parent), proc,
                           reinterpret_cast<LPARAM>(object));
}

// The dialog's object (kept at WM_INITDIALOG); null before it.
template <class T>
T* DialogObject(HWND dialog, UINT message, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return reinterpret_cast<T*>(lParam);
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(dialog, DWLP_USER));
}
