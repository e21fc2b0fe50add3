#pragma once
// Data source: the data we offer on the clipboard or in a drag, cached
// now or rendered on demand.
#include <vector>
#include <windows.h>
#include <objidl.h>

#include "framework/FwCmdTarget.h"
#include "framework/FwOleDataObject.h"

class CFwOleDropSource;

class CFwOleDataSource : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwOleDataSource)
public:
    CFwOleDataSource();
    ~CFwOleDataSource() override;

    // The source takes ownership of the block.
    void CacheGlobal(CLIPFORMAT format, HGLOBAL global, const FORMATETC* formatEtc = nullptr);
    void CacheData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* formatEtc = nullptr);
    // Offers format; OnRenderGlobal/OnRenderData make it when asked for.
    void DelayRenderData(CLIPFORMAT format, const FORMATETC* formatEtc = nullptr);
    void Empty();

    // Puts the source on the clipboard; the clipboard holds a reference.
    BOOL SetClipboard();
    // Runs a drag; the effect that the drop target chose (DROPEFFECT_NONE
    // when the drag was cancelled or could not start).
    DROPEFFECT DoDragDrop(DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startRect = nullptr, CFwOleDropSource* dropSource = nullptr);

    // The IDataObject of this source (no reference added).
    IDataObject* GetDataObject() { return &m_xDataObject; }

protected:
    // Delayed formats: fill *global (a new block when null). FALSE when it cannot.
    virtual BOOL OnRenderGlobal(FORMATETC* formatEtc, HGLOBAL* global);
    // All delayed media; the base handles global memory through OnRenderGlobal.
    virtual BOOL OnRenderData(FORMATETC* formatEtc, STGMEDIUM* medium);

    struct Entry {
        FORMATETC formatEtc;
        STGMEDIUM medium;   // tymed == TYMED_NULL while delayed
    };
    Entry* Lookup(const FORMATETC* wanted);
    std::vector<Entry> m_entries;

    FW_BEGIN_INTERFACE_PART(DataObject, IDataObject)
        STDMETHOD(GetData)(FORMATETC* formatEtc, STGMEDIUM* medium) override;
        STDMETHOD(GetDataHere)(FORMATETC* formatEtc, STGMEDIUM* medium) override;
        STDMETHOD(QueryGetData)(FORMATETC* formatEtc) override;
        STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* in, FORMATETC* out) override;
        STDMETHOD(SetData)(FORMATETC* formatEtc, STGMEDIUM* medium, BOOL release) override;
        STDMETHOD(EnumFormatEtc)(DWORD direction, IEnumFORMATETC** enumerator) override;
        STDMETHOD(DAdvise)(FORMATETC* formatEtc, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
        STDMETHOD(DUnadvise)(DWORD connection) override;
        STDMETHOD(EnumDAdvise)(IEnumSTATDATA** enumerator) override;
    FW_END_INTERFACE_PART(DataObject)
    FW_DECLARE_INTERFACE_MAP()
};
