#pragma once
// The clipboard formats the object dialogs and the clipboard reader name, and
// the FORMATETC each is asked for with.
#include <windows.h>
#include <objidl.h>

struct QxOleFormats {
    CLIPFORMAT native, ownerLink, objectLink, embeddedObject, embedSource, linkSource, objectDescriptor,
        linkSourceDescriptor, snapShot, snapShot32;
    // Registered once per process; the ids never change while it runs.
    static const QxOleFormats& Get();
};

// lindex -1, the given target device and aspect; the medium by format:
// storage for the two embedding formats, a stream for "Link Source", GDI,
// metafile or enhanced metafile for those, global memory for the rest (the
// embedding and link formats never carry a target device). FALSE when the
// FORMATETC cannot be written.
BOOL QxFillFormatEtc(FORMATETC* formatEtc, CLIPFORMAT format, DVTARGETDEVICE* target = nullptr,
                     DWORD aspect = DVASPECT_CONTENT);
