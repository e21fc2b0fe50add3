#pragma once
// The accessible object of a tabbed dialog: its last child is a page, so a
// tool that walks down from the dialog reaches the items of the pages.
#include <windows.h>

#include "uilib/accessibility/QxDialogAccessible.h"

class CQxTabbedDialog;

class CQxTabbedDialogAccessible : public CQxDialogAccessible {
public:
    explicit CQxTabbedDialogAccessible(CQxTabbedDialog& dialog);

    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;

private:
    CQxTabbedDialog& m_tabbed;
};
