#pragma once
// What another program put on the clipboard, read through OLE: the formats
// offered, whether an object can be embedded or linked from it, and its
// pictures. CQxOleClipboard (QxOleClipboard.h) adds the cached format list
// and the descriptors.
#include <windows.h>
#include <objidl.h>

#include "uilib/ole/QxOleFormats.h"

class CQxOleDataObject {
public:
    CQxOleDataObject();
    virtual ~CQxOleDataObject();
    CQxOleDataObject(const CQxOleDataObject&) = delete;
    CQxOleDataObject& operator=(const CQxOleDataObject&) = delete;

    // Holds the clipboard's data object; with autoRelease it is released when
    // this object goes. FALSE when the clipboard has none.
    BOOL AttachClipboard(BOOL autoRelease);
    void ReleaseDataObject();
    IDataObject* HeldDataObject() const { return dataObject_; }

    // An embedding format and "Object Descriptor" are both offered.
    virtual BOOL IsEmbeddedObjectAvailable();
    // "Link Source" and "Link Source Descriptor" are both offered.
    virtual BOOL IsLinkAvailable();
    virtual BOOL IsPictureAvailable();
    // E_FAIL without a held data object.
    virtual HRESULT BeginEnumFormats();
    virtual BOOL GetNextFormat(FORMATETC* formatEtc);
    virtual HGLOBAL GetObjectDescriptor() { return nullptr; }
    virtual HGLOBAL GetLinkSourceDescriptor() { return nullptr; }
    virtual CLIPFORMAT GetBestPictureFormat() { return 0; }
    virtual BOOL GetData(FORMATETC*, STGMEDIUM*) { return FALSE; }
    virtual BOOL IsDataAvailable(CLIPFORMAT, const FORMATETC* = nullptr) { return FALSE; }

protected:
    // Walks every format; sets the flags of those seen.
    struct SeenFormats {
        bool embedded = false, descriptor = false, link = false, linkDescriptor = false;
    };
    BOOL WalkFormats(SeenFormats& seen);

    const QxOleFormats& formats_;
    BOOL autoRelease_ = FALSE;
    HGLOBAL objectDescriptor_ = nullptr;
    HGLOBAL linkDescriptor_ = nullptr;
    IDataObject* dataObject_ = nullptr;
    IEnumFORMATETC* enumerator_ = nullptr;
};
