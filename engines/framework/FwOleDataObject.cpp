/*
 * Reads data offered by an IDataObject, either attached by the caller or fetched from the
 * clipboard. IsDataAvailable, GetData and GetGlobal build their request with FwFillFormatEtc and
 * pass it to the held object, while format listing runs through a second held interface, the
 * enumerator. The enumerator comes from the attached object, so Detach and Release drop it first.
 * With nothing attached the queries report failure, but BeginEnumFormats throws.
 */
#include "framework/FwOleDataObject.h"

#include <ole2.h>

#include "framework/FwException.h"

// A given description wins over the defaults, and a nonzero format then replaces only its
// cfFormat. Without one the medium follows the format: CF_BITMAP gets TYMED_GDI, CF_ENHMETAFILE
// gets TYMED_ENHMF, and a registered format falls through to TYMED_HGLOBAL.
void FwFillFormatEtc(FORMATETC* formatEtc, CLIPFORMAT format, const FORMATETC* given) {
    if (given) {
        *formatEtc = *given;
        if (format) {
            formatEtc->cfFormat = format;
        }
        return;
    }
    formatEtc->cfFormat = format;
    formatEtc->ptd = nullptr;
    formatEtc->dwAspect = DVASPECT_CONTENT;
    formatEtc->lindex = -1;
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
        formatEtc->tymed = TYMED_GDI;
        break;
    case CF_METAFILEPICT:
        formatEtc->tymed = TYMED_MFPICT;
        break;
    case CF_ENHMETAFILE:
        formatEtc->tymed = TYMED_ENHMF;
        break;
    default:
        formatEtc->tymed = TYMED_HGLOBAL;
        break;
    }
}

CFwOleDataObject::~CFwOleDataObject() {
    Release();
}

void CFwOleDataObject::Attach(IDataObject* dataObject, BOOL autoRelease) {
    // Must run before the assignments, so that the old object is let go under its own
    // m_bAutoRelease and not the new one.
    Release();
    m_lpDataObject = dataObject;
    m_bAutoRelease = autoRelease;
}

// Gives the pointer up without releasing it, whatever m_bAutoRelease says; a reference held by the
// wrapper passes to the caller.
IDataObject* CFwOleDataObject::Detach() {
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    IDataObject* held = m_lpDataObject;
    m_lpDataObject = nullptr;
    return held;
}

void CFwOleDataObject::Release() {
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject && m_bAutoRelease) {
        m_lpDataObject->Release();
    }
    m_lpDataObject = nullptr;
}

BOOL CFwOleDataObject::AttachToClipboard() {
    IDataObject* clipboard = nullptr;
    if (FAILED(::OleGetClipboard(&clipboard)) || !clipboard) {
        return FALSE;
    }
    // OleGetClipboard returns a pointer with a reference added, so the wrapper has to release it.
    Attach(clipboard, TRUE);
    return TRUE;
}

IDataObject* CFwOleDataObject::GetIDataObject(BOOL addRef) {
    if (m_lpDataObject && addRef) {
        m_lpDataObject->AddRef();
    }
    return m_lpDataObject;
}

BOOL CFwOleDataObject::IsDataAvailable(CLIPFORMAT format, const FORMATETC* formatEtc) {
    if (!m_lpDataObject) {
        return FALSE;
    }
    FORMATETC fe;
    FwFillFormatEtc(&fe, format, formatEtc);
    return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

BOOL CFwOleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* formatEtc) {
    if (!m_lpDataObject || !medium) {
        return FALSE;
    }
    FORMATETC fe;
    FwFillFormatEtc(&fe, format, formatEtc);
    return m_lpDataObject->GetData(&fe, medium) == S_OK;
}

HGLOBAL CFwOleDataObject::GetGlobal(CLIPFORMAT format, const FORMATETC* formatEtc) {
    FORMATETC fe;
    FwFillFormatEtc(&fe, format, formatEtc);
    // Overrides the medium even of a given description, because the result can only be an HGLOBAL.
    fe.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium{};
    if (!GetData(format, &medium, &fe)) {
        return nullptr;
    }
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    if (!medium.pUnkForRelease) {
        return medium.hGlobal;  // already ours
    }
    // The source keeps its block: hand out a copy.
    SIZE_T size = ::GlobalSize(medium.hGlobal);
    // An empty block still gets one byte: a movable allocation of size 0 would come back as a
    // discarded block.
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (copy) {
        const void* from = ::GlobalLock(medium.hGlobal);
        void* to = ::GlobalLock(copy);
        if (from && to && size) {
            memcpy(to, from, size);
        }
        ::GlobalUnlock(copy);
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return copy;
}

void CFwOleDataObject::BeginEnumFormats() {
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (!m_lpDataObject) {
        FwThrowOleException(E_FAIL);
    }
    HRESULT hr = m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
    if (FAILED(hr)) {
        m_lpEnumerator = nullptr;
    }
}

// Running out drops the enumerator, so further calls return FALSE until BeginEnumFormats is called
// again. A failed EnumFormatEtc looks like an empty list here.
BOOL CFwOleDataObject::GetNextFormat(FORMATETC* formatEtc) {
    if (!m_lpEnumerator) {
        return FALSE;
    }
    if (m_lpEnumerator->Next(1, formatEtc, nullptr) == S_OK) {
        return TRUE;
    }
    m_lpEnumerator->Release();
    m_lpEnumerator = nullptr;
    return FALSE;
}
