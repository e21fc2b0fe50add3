/*
 * Serves a block of fixed-size elements through COM, one position counter per enumerator. The
 * nested XEnumVOID methods find the outer object through FW_METHOD_PROLOGUE and leave the stepping
 * to the virtual OnNext, OnSkip, OnReset and OnClone. The block is either a private copy, the
 * caller's own array, or one shared with the enumerator this one was cloned from.
 */
#include "framework/FwEnumArray.h"

#include "framework/FwException.h"

#include <cstring>

FW_IMPLEMENT_DYNAMIC(CFwEnumArray, CFwCmdTarget)

FW_BEGIN_INTERFACE_MAP(CFwEnumArray, CFwCmdTarget)
    FW_INTERFACE_PART(CFwEnumArray, IID_IUnknown, EnumVOID)
FW_END_INTERFACE_MAP()

CFwEnumArray::CFwEnumArray(REFIID iid, size_t elemSize, const void* array, UINT count, BOOL needFree)
    : m_iid(iid), m_nSizeElem(elemSize), m_pvEnum(nullptr), m_nSize(count), m_bNeedFree(needFree) {
    // The extra byte keeps the allocation nonempty for zero elements: three of 20 bytes take 61.
    // With count 0 the array is not read.
    if (needFree) {
        m_pvEnum = new BYTE[elemSize * count + 1];
        if (count) {
            std::memcpy(m_pvEnum, array, elemSize * count);
        }
    } else {
        // Borrowed memory: the caller's array must outlive this enumerator and its clones.
        m_pvEnum = static_cast<BYTE*>(const_cast<void*>(array));
    }
}

CFwEnumArray::~CFwEnumArray() {
    // A clone never frees the block; it drops its hold on the owner, whose own destructor decides.
    if (m_pClonedFrom) {
        m_pClonedFrom->ComRelease();
    } else if (m_bNeedFree) {
        delete[] m_pvEnum;
    }
}

IFwEnumVOID* CFwEnumArray::GetInterface() {
    ComAddRef();
    return &m_xEnumVOID;
}

BOOL CFwEnumArray::OnNext(void* item) {
    if (m_nCurPos >= m_nSize) {
        return FALSE;
    }
    // Plain byte copy: at position 2 with 20-byte elements it starts at byte 40, and pointers
    // inside an element are copied as they are.
    std::memcpy(item, m_pvEnum + m_nCurPos * m_nSizeElem, m_nSizeElem);
    ++m_nCurPos;
    return TRUE;
}

BOOL CFwEnumArray::OnSkip() {
    if (m_nCurPos >= m_nSize) {
        return FALSE;
    }
    ++m_nCurPos;
    return TRUE;
}

void CFwEnumArray::OnReset() {
    m_nCurPos = 0;
}

CFwEnumArray* CFwEnumArray::OnClone() {
    auto* clone = new CFwEnumArray(m_iid, m_nSizeElem, m_pvEnum, m_nSize, FALSE);
    // The clone shares the array; the original lives as long as it does.
    CFwEnumArray* owner = m_pClonedFrom ? m_pClonedFrom : this;
    // The owner is the first enumerator even for a clone of a clone, so no chain builds up.
    owner->ComAddRef();
    clone->m_pClonedFrom = owner;
    clone->m_nCurPos = m_nCurPos;
    return clone;
}

ULONG CFwEnumArray::XEnumVOID::AddRef() {
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    return pThis->ComAddRef();
}

ULONG CFwEnumArray::XEnumVOID::Release() {
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    return pThis->ComRelease();
}

HRESULT CFwEnumArray::XEnumVOID::QueryInterface(REFIID iid, void** ppv) {
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    // The IID is chosen at run time, so it is compared here before the static interface map is
    // asked.
    if (ppv && ::IsEqualIID(iid, pThis->m_iid)) {
        *ppv = this;
        pThis->ComAddRef();
        return S_OK;
    }
    return pThis->ComQueryInterface(iid, ppv);
}

HRESULT CFwEnumArray::XEnumVOID::Next(ULONG count, void* items, ULONG* fetched) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    if (fetched) {
        *fetched = 0;
    }
    // Without fetched the caller could not learn of a partial result, so null passes just for a
    // count of at most 1.
    if (!items || (count > 1 && !fetched)) {
        return E_POINTER;
    }
    ULONG done = 0;
    try {
        auto* out = static_cast<BYTE*>(items);
        // Asking for 4 with 2 left copies 2, sets fetched to 2 and returns S_FALSE.
        while (done < count && pThis->OnNext(out + done * pThis->m_nSizeElem)) {
            ++done;
        }
    } catch (CFwException* e) {
        e->Delete();
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
    if (fetched) {
        *fetched = done;
    }
    return done == count ? S_OK : S_FALSE;
}

HRESULT CFwEnumArray::XEnumVOID::Skip(ULONG count) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    // Skipping 3 with 2 left stops at the end with S_FALSE.
    while (count) {
        if (!pThis->OnSkip()) {
            return S_FALSE;
        }
        --count;
    }
    return S_OK;
}

HRESULT CFwEnumArray::XEnumVOID::Reset() {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    pThis->OnReset();
    return S_OK;
}

HRESULT CFwEnumArray::XEnumVOID::Clone(IFwEnumVOID** clone) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwEnumArray, EnumVOID);
    if (!clone) {
        return E_POINTER;
    }
    *clone = nullptr;
    CFwEnumArray* copy = nullptr;
    try {
        copy = pThis->OnClone();
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    if (!copy) {
        return E_OUTOFMEMORY;
    }
    *clone = &copy->m_xEnumVOID;  // the new object's first reference
    return S_OK;
}
