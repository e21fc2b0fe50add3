#pragma once
// The drop target of the file list and the folder tree: files dragged from
// other programs (CF_HDROP) are moved into the folder under the cursor, or
// copied with Ctrl, exactly as a drag between the panes. Names are kept, a
// file of the same name is never replaced and a folder never goes into
// itself.
#include <functional>
#include <string>

#include "uilib/base/QxDropTargetBase.h"

namespace filer {

class CFilerEnumWnd;

class CFilerDropTarget final : public CQxDropTargetBase {
public:
    // The folder a drop at a screen point lands in (empty: none); called
    // with a null point when the drag leaves, to take the highlight away.
    using FolderAt = std::function<std::wstring(const POINT* screen)>;

    CFilerDropTarget(CFilerEnumWnd& listing, FolderAt folderAt);
    ~CFilerDropTarget() override = default;
    // RegisterDragDrop for the pane; false (and nothing registered) when
    // OLE is not running on this thread.
    bool Register(HWND pane);
    void Revoke();
    bool IsRegistered() const { return m_hwnd != nullptr; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    // Copy with Ctrl, else move, as far as the source allows; none where
    // nothing can land.
    DWORD EffectAt(DWORD keys, POINTL point, DWORD allowed) const;

    CFilerEnumWnd& m_listing;
    FolderAt m_folderAt;
    HWND m_hwnd = nullptr;
    bool m_offersFiles = false;
};

}  // namespace filer
