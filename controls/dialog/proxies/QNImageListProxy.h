#pragma once
// CQNImageListProxy: a dialog's typed access to a "QNImageList10"; indices
// are 1-based, and every accessor answers 0 (or nothing) when the window is
// not an in-process image list.
#include <windows.h>

#include "framework/String.h"
#include "uilib/controls/QxControlProxy.h"

class CQNImageList;

class CQNImageListProxy : public CQxControlProxy {
public:
    int GetCount() const;
    // The item's name (its caption) in code page 932; empty out of range.
    void GetItemText(int index, CString& out) const;
    // The first item whose name equals the text, single-byte letters of
    // either case being equal as in the 8-bit compare; 0 when none.
    int FindItem(const char* text) const;
    // The item under the point (screen coordinates when screen is set); 0
    // when none.
    int HitTest(int x, int y, BOOL screen) const;
    // Rows, columns and the picture margin; a change lays the list out again.
    void SetLayoutValue1(int value);
    void SetLayoutValue2(int value);
    void SetLayoutValue3(int value);
    void SetItemBorder(int width, COLORREF colour);
    void SetItemBorderFlag(BOOL on);

private:
    CQNImageList* ImageList() const;
};
