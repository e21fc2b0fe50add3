#pragma once
// Array enumerator: one generic IEnumXXX over a block of fixed-size
// elements. The same object answers the IID given at construction (for
// example IID_IEnumFORMATETC with 20-byte elements).
#include <windows.h>
#include <unknwn.h>

#include "framework/FwCmdTarget.h"

// The shape every IEnumXXX shares.
struct IFwEnumVOID : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, void* items, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IFwEnumVOID** clone) = 0;
};

class CFwEnumArray : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwEnumArray)
public:
    // needFree: the enumerator copies the array and frees its copy.
    CFwEnumArray(REFIID iid, size_t elemSize, const void* array, UINT count, BOOL needFree = FALSE);
    ~CFwEnumArray() override;

    // The enumerator interface with one reference added.
    IFwEnumVOID* GetInterface();

protected:
    // Copies the current element to item and advances; FALSE at the end.
    virtual BOOL OnNext(void* item);
    virtual BOOL OnSkip();
    virtual void OnReset();
    // A new enumerator at the same position; null when out of memory.
    virtual CFwEnumArray* OnClone();

    IID m_iid;
    size_t m_nSizeElem;
    BYTE* m_pvEnum;
    UINT m_nSize;
    UINT m_nCurPos = 0;
    BOOL m_bNeedFree;
    CFwEnumArray* m_pClonedFrom = nullptr;  // keeps the shared array alive

    FW_BEGIN_INTERFACE_PART(EnumVOID, IFwEnumVOID)
        STDMETHOD(Next)(ULONG count, void* items, ULONG* fetched) override;
        STDMETHOD(Skip)(ULONG count) override;
        STDMETHOD(Reset)() override;
        STDMETHOD(Clone)(IFwEnumVOID** clone) override;
    FW_END_INTERFACE_PART(EnumVOID)
    FW_DECLARE_INTERFACE_MAP()
};
