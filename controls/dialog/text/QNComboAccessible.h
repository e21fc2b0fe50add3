#pragma once
// CQNComboAccessible: the editable combo as a screen reader sees it: the
// drop-down field's object, with child 1 an editable text that holds the
// focus and takes a value.
#include <windows.h>

#include "controls/dialog/dropdown/DropFieldAccessible.h"

class CQNCombo;

class CQNComboAccessible : public CQxDropFieldAccessible {
public:
    CQNComboAccessible(IQxDropField& field, CQNCombo& combo) : CQxDropFieldAccessible(field), m_combo(combo) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    CQNCombo& m_combo;
};
