#pragma once
// Drop source of a drag started by CFwOleDataSource::DoDragDrop: the button
// that is down at the start drops, the other one or Escape cancels.
#include <windows.h>
#include <ole2.h>

#include "framework/FwCmdTarget.h"
#include "framework/FwOleDataObject.h"

class CFwWnd;

class CFwOleDropSource : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwOleDropSource)
public:
    CFwOleDropSource() = default;

    // S_OK to go on, DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
    virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
    // DRAGDROP_S_USEDEFAULTCURSORS, or S_OK after setting a cursor.
    virtual SCODE GiveFeedback(DROPEFFECT effect);
    // Called before the drag; FALSE stops it.
    virtual BOOL OnDragStart(CFwWnd* window);

    IDropSource* GetDropSource() { return &m_xDropSource; }

    DWORD m_dwButtonDrop = MK_LBUTTON;
    DWORD m_dwButtonCancel = MK_RBUTTON;

    // Takes the button that is down now as the drag button.
    void TakeDragButton();

protected:
    FW_BEGIN_INTERFACE_PART(DropSource, IDropSource)
        STDMETHOD(QueryContinueDrag)(BOOL escapePressed, DWORD keyState) override;
        STDMETHOD(GiveFeedback)(DWORD effect) override;
    FW_END_INTERFACE_PART(DropSource)
    FW_DECLARE_INTERFACE_MAP()
};
