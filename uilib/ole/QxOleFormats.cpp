/*
 * Registers the clipboard formats by name and picks the storage medium that goes with each.
 * QxFillFormatEtc compares against the ids held by QxOleFormats::Get, so the first use of either
 * one registers them all.
 */
#include "uilib/ole/QxOleFormats.h"

namespace {

CLIPFORMAT Register(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

}  // namespace

const QxOleFormats& QxOleFormats::Get()
{
    // The initializer is positional: the names must keep the order in which the struct declares
    // its members, or an id lands in the wrong member.
    static const QxOleFormats formats = {
        Register("Native"),        Register("OwnerLink"),       Register("ObjectLink"),
        Register("Embedded Object"), Register("Embed Source"),  Register("Link Source"),
        Register("Object Descriptor"), Register("Link Source Descriptor"), Register("QNSnapShot"),
        Register("QNSnapShot32"),
    };
    return formats;
}

BOOL QxFillFormatEtc(FORMATETC* formatEtc, CLIPFORMAT format, DVTARGETDEVICE* target, DWORD aspect)
{
    if (!formatEtc)
        return FALSE;
    const QxOleFormats& f = QxOleFormats::Get();
    formatEtc->cfFormat = format;
    // The pointer is stored, not copied, so the target device must outlive the use of the
    // FORMATETC.
    formatEtc->ptd = target;
    formatEtc->dwAspect = aspect;
    formatEtc->lindex = -1;
    if (format == f.embedSource || format == f.embeddedObject) {
        formatEtc->tymed = TYMED_ISTORAGE;
        formatEtc->ptd = nullptr;
    } else if (format == f.linkSource) {
        formatEtc->tymed = TYMED_ISTREAM;
        formatEtc->ptd = nullptr;
    } else if (format == CF_BITMAP || format == CF_PALETTE) {
        formatEtc->tymed = TYMED_GDI;
    } else if (format == CF_METAFILEPICT) {
        formatEtc->tymed = TYMED_MFPICT;
    } else if (format == CF_ENHMETAFILE) {
        formatEtc->tymed = TYMED_ENHMF;
    } else {
        formatEtc->tymed = TYMED_HGLOBAL;
    }
    return TRUE;
}
