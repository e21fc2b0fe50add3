#include "filer/FileDropData.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "framework/FwOleDataSource.h"
#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

FORMATETC FileDropFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace

HGLOBAL MakeFileDropBlock(const std::vector<std::wstring>& paths)
{
    std::size_t chars = 1;  // the list's final zero
    for (const std::wstring& p : paths)
        chars += p.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = block ? static_cast<DROPFILES*>(GlobalLock(block)) : nullptr;
    if (!drop) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& p : paths) {
        std::memcpy(text, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        text += p.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

bool OffersFiles(IDataObject* data)
{
    FORMATETC format = FileDropFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

std::vector<std::wstring> ReadDroppedFiles(IDataObject* data)
{
    std::vector<std::wstring> paths;
    FORMATETC format = FileDropFormat();
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium)))
        return paths;
    if (medium.tymed == TYMED_HGLOBAL) {
        auto drop = static_cast<HDROP>(medium.hGlobal);
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
            if (path.empty() || DragQueryFileW(drop, i, path.data(), UINT(path.size() + 1)) != path.size())
                continue;
            // Only whole paths: a bare name would be taken from wherever
            // this program happens to stand.
            if (qn::vda::IsAbsolutePath(std::u16string(path.begin(), path.end())))
                paths.push_back(std::move(path));
        }
    }
    ReleaseStgMedium(&medium);
    return paths;
}

bool DragLeftWindow(HWND pane, POINT screen)
{
    RECT window{};
    return GetWindowRect(GetAncestor(pane, GA_ROOT), &window) && !PtInRect(&window, screen);
}

void DragFilesOut(const std::vector<std::wstring>& paths)
{
    HGLOBAL block = paths.empty() ? nullptr : MakeFileDropBlock(paths);
    if (!block)
        return;
    CFwOleDataSource* source = new CFwOleDataSource;
    source->CacheGlobal(CF_HDROP, block);
    // What the target did is its own business: nothing is removed here.
    source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    source->ComRelease();
}

}  // namespace filer
