#pragma once
// Wrapper of an IDataObject that another program (or a drag) offers:
// format tests, enumeration and reading global memory.
#include <windows.h>
#include <objidl.h>
#include <oleidl.h>

// Drop effects (DROPEFFECT_COPY ...) as one type.
typedef DWORD DROPEFFECT;

class CFwOleDataObject {
public:
    CFwOleDataObject() = default;
    ~CFwOleDataObject();
    CFwOleDataObject(const CFwOleDataObject&) = delete;
    CFwOleDataObject& operator=(const CFwOleDataObject&) = delete;

    // autoRelease: the wrapper releases the object when it lets go of it.
    void Attach(IDataObject* dataObject, BOOL autoRelease = TRUE);
    IDataObject* Detach();
    void Release();
    // Takes the clipboard's data object; FALSE when there is none.
    BOOL AttachToClipboard();
    // The held object, with a reference added when asked.
    IDataObject* GetIDataObject(BOOL addRef);

    BOOL IsDataAvailable(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr);
    BOOL HasFormat(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr) { return IsDataAvailable(format, formatEtc); }
    // A global-memory copy of the data that the caller frees; null when absent.
    HGLOBAL GetGlobal(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr);
    BOOL GetData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* formatEtc = nullptr);

    void BeginEnumFormats();
    BOOL GetNextFormat(FORMATETC* formatEtc);

private:
    IDataObject* m_lpDataObject = nullptr;
    IEnumFORMATETC* m_lpEnumerator = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

// The default FORMATETC of a format: content aspect, lindex -1, no target
// device; the medium is global memory unless the format says otherwise.
void FwFillFormatEtc(FORMATETC* formatEtc, CLIPFORMAT format, const FORMATETC* given = nullptr);
