#include "filer/FilerDropTarget.h"

#include <shlobj.h>

#include "filer/FileDropData.h"
#include "filer/FilerEnumWnd.h"

namespace filer {
namespace {

// Tells a source that the target moved the files itself ("optimised
// move"), so that it never deletes them after the drop.
void ReportMovedHere(IDataObject* data)
{
    const struct {
        const wchar_t* format;
        DWORD effect;
    } reports[] = {{L"Performed DropEffect", DROPEFFECT_NONE}, {L"Logical Performed DropEffect", DROPEFFECT_MOVE}};
    for (const auto& r : reports) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
        auto* value = block ? static_cast<DWORD*>(GlobalLock(block)) : nullptr;
        if (!value) {
            if (block)
                GlobalFree(block);
            continue;
        }
        *value = r.effect;
        GlobalUnlock(block);
        FORMATETC format{CLIPFORMAT(RegisterClipboardFormatW(r.format)), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        if (FAILED(data->SetData(&format, &medium, TRUE)))
            GlobalFree(block);
    }
}

}  // namespace

CFilerDropTarget::CFilerDropTarget(CFilerEnumWnd& listing, FolderAt folderAt)
    : m_listing(listing), m_folderAt(std::move(folderAt))
{
}

bool CFilerDropTarget::Register(HWND pane)
{
    if (m_hwnd || FAILED(RegisterDragDrop(pane, this)))
        return false;
    m_hwnd = pane;
    return true;
}

void CFilerDropTarget::Revoke()
{
    if (m_hwnd)
        RevokeDragDrop(m_hwnd);
    m_hwnd = nullptr;
}

DWORD CFilerDropTarget::EffectAt(DWORD keys, POINTL point, DWORD allowed) const
{
    const POINT screen{point.x, point.y};
    if (!m_offersFiles || m_folderAt(&screen).empty())
        return DROPEFFECT_NONE;
    const DWORD wanted = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (allowed & wanted)
        return wanted;
    const DWORD other = wanted == DROPEFFECT_COPY ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    return allowed & other;
}

HRESULT CFilerDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    m_offersFiles = OffersFiles(data);
    *effect = EffectAt(keys, point, *effect);
    return S_OK;
}

HRESULT CFilerDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = EffectAt(keys, point, *effect);
    return S_OK;
}

HRESULT CFilerDropTarget::DragLeave()
{
    m_offersFiles = false;
    m_folderAt(nullptr);
    return S_OK;
}

HRESULT CFilerDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    m_offersFiles = OffersFiles(data);
    const DWORD chosen = EffectAt(keys, point, *effect);
    const POINT screen{point.x, point.y};
    const std::wstring folder = chosen != DROPEFFECT_NONE ? m_folderAt(&screen) : std::wstring();
    m_folderAt(nullptr);
    m_offersFiles = false;
    *effect = DROPEFFECT_NONE;
    if (folder.empty() || !m_listing.DropPaths(ReadDroppedFiles(data), folder, chosen == DROPEFFECT_COPY))
        return S_OK;
    if (chosen == DROPEFFECT_MOVE)
        ReportMovedHere(data);  // and the answer stays "none": the source keeps its hands off
    else
        *effect = DROPEFFECT_COPY;
    return S_OK;
}

}  // namespace filer
