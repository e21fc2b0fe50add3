/*
 * Offers data to other programs through a table of entries, each holding a format description and
 * either a ready medium or TYMED_NULL for data still to be rendered. The Cache and Delay methods
 * fill the table before the source goes to the clipboard or into a drag. The receiver then calls
 * the nested XDataObject, which finds an entry with Lookup and copies, lends or renders its data.
 * The table owns the cached media and frees them on replacement, in Empty and in the destructor.
 */
#include "framework/FwOleDataSource.h"

#include <cstring>
#include <ole2.h>

#include "framework/FwEnumArray.h"
#include "framework/FwException.h"
#include "framework/FwOleDataObject.h"
#include "framework/FwOleDropSource.h"

FW_IMPLEMENT_DYNAMIC(CFwOleDataSource, CFwCmdTarget)

FW_BEGIN_INTERFACE_MAP(CFwOleDataSource, CFwCmdTarget)
    FW_INTERFACE_PART(CFwOleDataSource, IID_IDataObject, DataObject)
FW_END_INTERFACE_MAP()

FW_IMPLEMENT_IUNKNOWN(CFwOleDataSource, DataObject)

namespace {

// Duplicates the block so that the receiver can free its own while the cached one stays valid for
// the next request. Returns null when the allocation fails.
HGLOBAL CopyGlobal(HGLOBAL source) {
    SIZE_T size = ::GlobalSize(source);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!copy) {
        return nullptr;
    }
    const void* from = ::GlobalLock(source);
    void* to = ::GlobalLock(copy);
    if (from && to && size) {
        std::memcpy(to, from, size);
    }
    ::GlobalUnlock(copy);
    ::GlobalUnlock(source);
    return copy;
}

}  // namespace

CFwOleDataSource::CFwOleDataSource() = default;

CFwOleDataSource::~CFwOleDataSource() {
    Empty();
}

void CFwOleDataSource::Empty() {
    for (Entry& e : m_entries) {
        // Delayed entries hold no medium, so there is nothing to release for them.
        if (e.medium.tymed != TYMED_NULL) {
            ::ReleaseStgMedium(&e.medium);
        }
        if (e.formatEtc.ptd) {
            ::CoTaskMemFree(e.formatEtc.ptd);
        }
    }
    m_entries.clear();
}

// Returns the first entry with the same format and aspect whose medium types overlap the wanted
// ones. A request for TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5) matches an entry with
// TYMED_HGLOBAL, since 5 & 1 is nonzero. A wanted lindex of -1 matches any index. The pointer goes
// into m_entries, so adding an entry or calling Empty can invalidate it.
CFwOleDataSource::Entry* CFwOleDataSource::Lookup(const FORMATETC* wanted) {
    for (Entry& e : m_entries) {
        if (e.formatEtc.cfFormat == wanted->cfFormat && (e.formatEtc.tymed & wanted->tymed) &&
            e.formatEtc.dwAspect == wanted->dwAspect &&
            (wanted->lindex == -1 || e.formatEtc.lindex == wanted->lindex)) {
            return &e;
        }
    }
    return nullptr;
}

// Takes over the medium by plain structure copy, so the caller must not release it afterwards. The
// replaced entry may also be a delayed one: it then turns into a cached entry, because its
// TYMED_NULL is overwritten.
void CFwOleDataSource::CacheData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* formatEtc) {
    Entry entry{};
    FwFillFormatEtc(&entry.formatEtc, format, formatEtc);
    entry.formatEtc.ptd = nullptr;
    // The medium in hand decides the type, not the default for the format or the given
    // description.
    entry.formatEtc.tymed = medium->tymed;
    // A later offer of the same format replaces the earlier one.
    if (Entry* old = Lookup(&entry.formatEtc)) {
        if (old->medium.tymed != TYMED_NULL) {
            ::ReleaseStgMedium(&old->medium);
        }
        old->medium = *medium;
        return;
    }
    entry.medium = *medium;
    m_entries.push_back(entry);
}

void CFwOleDataSource::CacheGlobal(CLIPFORMAT format, HGLOBAL global, const FORMATETC* formatEtc) {
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = global;
    medium.pUnkForRelease = nullptr;
    CacheData(format, &medium, formatEtc);
}

void CFwOleDataSource::DelayRenderData(CLIPFORMAT format, const FORMATETC* formatEtc) {
    Entry entry{};
    FwFillFormatEtc(&entry.formatEtc, format, formatEtc);
    entry.formatEtc.ptd = nullptr;
    entry.medium.tymed = TYMED_NULL;
    // An existing entry stays as it is, so data already cached is not lost to a later delayed
    // offer.
    if (Lookup(&entry.formatEtc)) {
        return;
    }
    m_entries.push_back(entry);
}

BOOL CFwOleDataSource::OnRenderGlobal(FORMATETC*, HGLOBAL*) {
    return FALSE;
}

// Turns a delayed request into a global block made by OnRenderGlobal. A source that renders other
// media has to override this method, as requests without TYMED_HGLOBAL are refused here. With
// pUnkForRelease null, the receiver frees the block.
BOOL CFwOleDataSource::OnRenderData(FORMATETC* formatEtc, STGMEDIUM* medium) {
    if (!(formatEtc->tymed & TYMED_HGLOBAL)) {
        return FALSE;
    }
    HGLOBAL global = nullptr;
    if (!OnRenderGlobal(formatEtc, &global) || !global) {
        return FALSE;
    }
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = global;
    medium->pUnkForRelease = nullptr;
    return TRUE;
}

// On success the caller's reference is given up and the pointer should be treated as handed over;
// on failure the caller still holds it.
BOOL CFwOleDataSource::SetClipboard() {
    IDataObject* dataObject = &m_xDataObject;
    if (FAILED(::OleSetClipboard(dataObject))) {
        return FALSE;
    }
    // The clipboard holds its own reference: ours goes with the call.
    ComRelease();
    return TRUE;
}

DROPEFFECT CFwOleDataSource::DoDragDrop(DROPEFFECT allowed, LPCRECT, CFwOleDropSource* dropSource) {
    // May live on the stack because ::DoDragDrop returns only when the drag has ended.
    CFwOleDropSource defaultSource;
    CFwOleDropSource* source = dropSource ? dropSource : &defaultSource;
    // Has to run while the mouse button is still down, and replaces button values set earlier on a
    // source that was passed in.
    source->TakeDragButton();
    if (!source->OnDragStart(nullptr)) {
        return DROPEFFECT_NONE;
    }
    DWORD effect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(&m_xDataObject, source->GetDropSource(), allowed, &effect);
    // Only a completed drop reports an effect; a cancelled or failed drag gives DROPEFFECT_NONE
    // whatever was left in the variable.
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

HRESULT CFwOleDataSource::XDataObject::GetData(FORMATETC* formatEtc, STGMEDIUM* medium) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDataSource, DataObject);
    if (!formatEtc || !medium) {
        return E_POINTER;
    }
    try {
        Entry* entry = pThis->Lookup(formatEtc);
        if (!entry) {
            return DV_E_FORMATETC;
        }
        *medium = STGMEDIUM{};
        if (entry->medium.tymed == TYMED_NULL) {
            FORMATETC wanted = *formatEtc;
            // Leaves the renderer only the media that both sides accept: a request of 5 against an
            // entry of TYMED_HGLOBAL (1) becomes 1.
            wanted.tymed &= entry->formatEtc.tymed;
            return pThis->OnRenderData(&wanted, medium) ? S_OK : DV_E_FORMATETC;
        }
        if (entry->medium.tymed == TYMED_HGLOBAL) {
            medium->tymed = TYMED_HGLOBAL;
            medium->hGlobal = CopyGlobal(entry->medium.hGlobal);
            medium->pUnkForRelease = nullptr;
            return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
        }
        // Other media are lent: the receiver releases us instead of the medium.
        *medium = entry->medium;
        // ReleaseStgMedium on the receiver's side then calls Release on this interface and leaves
        // the handle alone. The ComAddRef below pairs with that call and keeps the source alive
        // while the medium is lent.
        medium->pUnkForRelease = &pThis->m_xDataObject;
        pThis->ComAddRef();
        return S_OK;
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    return E_UNEXPECTED;
}

HRESULT CFwOleDataSource::XDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) {
    return E_NOTIMPL;
}

// Looks only at the table and renders nothing, so a delayed format answers S_OK even if GetData
// later fails to produce it.
HRESULT CFwOleDataSource::XDataObject::QueryGetData(FORMATETC* formatEtc) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDataSource, DataObject);
    if (!formatEtc) {
        return E_POINTER;
    }
    return pThis->Lookup(formatEtc) ? S_OK : DV_E_FORMATETC;
}

// The data does not depend on a target device, so the description comes back unchanged apart from
// a null ptd.
HRESULT CFwOleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) {
    if (!in || !out) {
        return E_POINTER;
    }
    *out = *in;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT CFwOleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

HRESULT CFwOleDataSource::XDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDataSource, DataObject);
    if (!enumerator) {
        return E_POINTER;
    }
    *enumerator = nullptr;
    if (direction != DATADIR_GET) {
        return E_NOTIMPL;
    }
    try {
        std::vector<FORMATETC> formats;
        formats.reserve(pThis->m_entries.size());
        for (const Entry& e : pThis->m_entries) {
            // Delayed and cached entries are listed alike. Stored descriptions have a null ptd, so
            // a plain copy shares no pointer.
            formats.push_back(e.formatEtc);
        }
        auto* list = new CFwEnumArray(IID_IEnumFORMATETC, sizeof(FORMATETC), formats.data(),
                                      static_cast<UINT>(formats.size()), TRUE);
        *enumerator = reinterpret_cast<IEnumFORMATETC*>(list->GetInterface());
        list->ComRelease();
        return S_OK;
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    return E_OUTOFMEMORY;
}

HRESULT CFwOleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CFwOleDataSource::XDataObject::DUnadvise(DWORD) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CFwOleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**) {
    return OLE_E_ADVISENOTSUPPORTED;
}
