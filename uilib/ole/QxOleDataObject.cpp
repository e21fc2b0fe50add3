/*
 * Reads an OLE data object taken from the clipboard. AttachClipboard must succeed before the base
 * enumeration can start; BeginEnumFormats then opens an enumerator that GetNextFormat drains and
 * drops at its end. WalkFormats runs that pair through virtual calls, so a derived class can
 * supply its own formats, and the embed and link questions are answered from the flags it
 * collects.
 */
#include "uilib/ole/QxOleDataObject.h"

#include <ole2.h>

CQxOleDataObject::CQxOleDataObject() : formats_(QxOleFormats::Get()) {}

CQxOleDataObject::~CQxOleDataObject()
{
    if (enumerator_)
        enumerator_->Release();
    // Both descriptor handles are owned here, so a derived class must store only GlobalAlloc
    // memory that nobody else frees.
    if (objectDescriptor_)
        GlobalFree(objectDescriptor_);
    if (linkDescriptor_)
        GlobalFree(linkDescriptor_);
    if (dataObject_ && autoRelease_)
        dataObject_->Release();
}

BOOL CQxOleDataObject::AttachClipboard(BOOL autoRelease)
{
    ReleaseDataObject();
    IDataObject* data = nullptr;
    if (FAILED(OleGetClipboard(&data)) || !data)
        return FALSE;
    // OleGetClipboard has already added the reference, so none is added here.
    dataObject_ = data;
    autoRelease_ = autoRelease;
    return TRUE;
}

void CQxOleDataObject::ReleaseDataObject()
{
    if (enumerator_) {
        enumerator_->Release();
        enumerator_ = nullptr;
    }
    if (dataObject_) {
        dataObject_->Release();
        dataObject_ = nullptr;
    }
}

HRESULT CQxOleDataObject::BeginEnumFormats()
{
    if (!dataObject_)
        return E_FAIL;
    if (enumerator_) {
        enumerator_->Release();
        enumerator_ = nullptr;
    }
    return dataObject_->EnumFormatEtc(DATADIR_GET, &enumerator_);
}

BOOL CQxOleDataObject::GetNextFormat(FORMATETC* formatEtc)
{
    if (!enumerator_)
        return FALSE;
    // Asking for one item is what allows the fetched-count pointer to be null.
    if (enumerator_->Next(1, formatEtc, nullptr) == S_OK) {
        // The caller gets no target device to free.
        if (formatEtc->ptd) {
            CoTaskMemFree(formatEtc->ptd);
            formatEtc->ptd = nullptr;
        }
        return TRUE;
    }
    // Dropping the enumerator at the end makes further calls return FALSE until BeginEnumFormats
    // runs again.
    enumerator_->Release();
    enumerator_ = nullptr;
    return FALSE;
}

BOOL CQxOleDataObject::WalkFormats(SeenFormats& seen)
{
    if (FAILED(BeginEnumFormats()))
        return FALSE;
    FORMATETC fe;
    while (GetNextFormat(&fe)) {
        const CLIPFORMAT f = fe.cfFormat;
        seen.embedded |= f == formats_.embeddedObject || f == formats_.embedSource;
        seen.descriptor |= f == formats_.objectDescriptor;
        seen.link |= f == formats_.linkSource;
        seen.linkDescriptor |= f == formats_.linkSourceDescriptor;
    }
    return TRUE;
}

BOOL CQxOleDataObject::IsEmbeddedObjectAvailable()
{
    SeenFormats seen;
    return WalkFormats(seen) && seen.embedded && seen.descriptor;
}

BOOL CQxOleDataObject::IsLinkAvailable()
{
    SeenFormats seen;
    return WalkFormats(seen) && seen.link && seen.linkDescriptor;
}

BOOL CQxOleDataObject::IsPictureAvailable()
{
    // IsDataAvailable answers FALSE in this class, so a picture is found only through an override.
    for (CLIPFORMAT f : {static_cast<CLIPFORMAT>(CF_METAFILEPICT), static_cast<CLIPFORMAT>(CF_DIB),
                         static_cast<CLIPFORMAT>(CF_BITMAP)}) {
        FORMATETC fe;
        QxFillFormatEtc(&fe, f);
        if (IsDataAvailable(f, &fe))
            return TRUE;
    }
    return FALSE;
}
