#pragma once
// CMainDropTarget: the main window's OLE drop target. It offers to take a
// drag only when the drag carries a card file or an address-book file, and
// hands every name of the drop to the main frame.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/FwOleDropTarget.h"

class CMainDropTarget : public CFwOleDropTarget {
public:
    DROPEFFECT OnDragEnter(CFwWnd* window, CFwOleDataObject* dataObject, DWORD keyState, CFwPoint point) override;
    DROPEFFECT OnDragOver(CFwWnd* window, CFwOleDataObject* dataObject, DWORD keyState, CFwPoint point) override;
    BOOL OnDrop(CFwWnd* window, CFwOleDataObject* dataObject, DROPEFFECT effect, CFwPoint point) override;
    void OnDragLeave(CFwWnd* window) override;

    // The file names of a drop, in order; empty without a shell file list.
    static std::vector<std::u16string> DroppedNames(CFwOleDataObject& dataObject);

private:
    DWORD m_accept = 0;  // 1: copy, 0: refused
};
