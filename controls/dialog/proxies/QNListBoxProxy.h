#pragma once
// CQNListBoxProxy: a dialog's typed access to a "QNListBox10". Item
// indices are 1-based (0: none). An in-process list box is called
// directly; a hosted OLE list box through its dispatch ids. Rows without a
// dispatch form answer 0 (or nothing) for a window that is not in process.
#include <windows.h>

#include <string>

#include "uilib/controls/QxControlProxy.h"
#include "uilib/text/WideString.h"

class CQNListBox;

class CQNListBoxProxy : public CQxControlProxy {
public:
    void SetLines(long count) { SetProperty(3, VT_I4, count); }
    void SetHorizontalScrollBar(BOOL on) { SetProperty(4, VT_BOOL, on); }
    void SetAutoHorizontalExtent(BOOL on) { SetProperty(7, VT_BOOL, on); }
    void SetNoEntryMessage(const wchar_t* text);
    void SetSelectionMode(long mode) { SetProperty(8, VT_I4, mode); }
    long GetCount() const;
    void AddString(const wchar_t* text);
    void AddItemString(const CWideString& text) { AddString(text.GetText()); }
    // Before the item at position; count + 1 appends; other positions do nothing.
    void InsertString(const wchar_t* text, int position);
    void InsertItemString(const CWideString& text, int position) { InsertString(text.GetText(), position); }
    void ResetContent();
    void DeleteString(int index);
    void EnsureCurSelVisible();
    long GetCurSel() const;
    long SetCurSel(int index);
    void SetTopIndex(int index) { SetProperty(12, VT_I4, static_cast<long>(index)); }
    // 0 when not found, -1 for a null text.
    long FindString(const wchar_t* text) const;
    long FindItemString(const CWideString& text) const;
    BOOL IsSelected(int index) const;
    BOOL SetSelected(int index, BOOL on);
    BOOL GetCheck(int index) const;
    BOOL SetCheck(int index, BOOL on);
    std::wstring GetItemText(int index) const;
    void GetItemTextString(int index, CWideString& out) const;
    void SetItemText(int index, const wchar_t* text);
    void SetItemTextString(int index, const CWideString& text) { SetItemText(index, text.GetText()); }
    // Columns from 1 (0 is the item's own text).
    void GetSubItemText(int index, int column, CWideString& out) const;
    void SetSubItemText(int index, int column, const wchar_t* text);
    void SetSubItemTextString(int index, int column, const CWideString& text);
    void AddColumn(int position);
    void SetColumn(int column, int position);
    void ResetColumns();
    // Column 0-based; an empty rectangle for a bad index or column; rc is
    // left alone when not in process.
    void GetItemRect(int index, int column, RECT* rc) const;
    long GetNotify() const;
    // 0 or 1; other values are ignored.
    void SetNotify(long on);

private:
    CQNListBox* ListBox() const;
};
