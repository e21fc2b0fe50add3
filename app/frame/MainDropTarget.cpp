#include "app/frame/MainDropTarget.h"

#include <cstdint>
#include <span>

#include "app/frame/DroppedFiles.h"
#include "app/frame/MainFrame.h"

std::vector<std::u16string> CMainDropTarget::DroppedNames(CFwOleDataObject& dataObject) {
    std::vector<std::u16string> names;
    HGLOBAL global = dataObject.GetGlobal(CF_HDROP);
    if (!global)
        return names;
    if (const void* bytes = ::GlobalLock(global)) {
        names = ParseDropFileList(std::span(static_cast<const std::uint8_t*>(bytes), ::GlobalSize(global)));
        ::GlobalUnlock(global);
    }
    ::GlobalFree(global);
    return names;
}

DROPEFFECT CMainDropTarget::OnDragEnter(CFwWnd*, CFwOleDataObject* dataObject, DWORD, CFwPoint) {
    m_accept = 0;
    if (dataObject && IsAcceptableDrop(DroppedNames(*dataObject)))
        m_accept = DROPEFFECT_COPY;
    return m_accept;
}

DROPEFFECT CMainDropTarget::OnDragOver(CFwWnd*, CFwOleDataObject*, DWORD, CFwPoint) { return m_accept; }

void CMainDropTarget::OnDragLeave(CFwWnd*) { m_accept = 0; }

BOOL CMainDropTarget::OnDrop(CFwWnd*, CFwOleDataObject* dataObject, DROPEFFECT, CFwPoint) {
    m_accept = 0;
    CMainFrame* frame = GetMainFrame();
    if (!frame || !dataObject)
        return FALSE;
    return frame->OpenFileList(DroppedNames(*dataObject)) ? TRUE : FALSE;
}
