#pragma once
// CQNDropDownListProxy: a dialog's typed access to a "QNDropDownList10".
// Indices are 1-based (0: none). An in-process list is called directly; a
// hosted OLE drop-down list through its dispatch ids.
#include <windows.h>

#include "uilib/controls/QxControlProxy.h"
#include "uilib/text/WideString.h"

class CQNDropDownList;

class CQNDropDownListProxy : public CQxControlProxy {
public:
    // 0 when none or the list is empty.
    long GetCurSel() const;
    // 0 clears; the index, or 0 when refused.
    long SetCurSel(int index);
    long GetCount() const;
    void ShowDropDown(BOOL show);
    void ResetContent();
    // The new 1-based position (0 through the dispatch path, which does not answer one).
    int AddString(const wchar_t* text);
    void AddItemString(const CWideString& text) { AddString(text.GetText()); }
    // Empty out of range or when not in process.
    void GetItemText(int index, CWideString& out) const;

private:
    CQNDropDownList* DropDownList() const;
};
