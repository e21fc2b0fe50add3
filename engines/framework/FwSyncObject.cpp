/*
 * Closes the owned kernel handle on destruction and turns a wait into TRUE or FALSE; a missing
 * handle, a timeout and a failed wait all give FALSE.
 */
#include "framework/FwSyncObject.h"

FW_IMPLEMENT_DYNAMIC(CFwSyncObject, CFwObject)

CFwSyncObject::CFwSyncObject(const char* name) : m_strName(name) {}

CFwSyncObject::~CFwSyncObject() {
    if (m_hObject) {
        ::CloseHandle(m_hObject);
        m_hObject = nullptr;
    }
}

BOOL CFwSyncObject::Lock(DWORD timeout) {
    if (!m_hObject) {
        return FALSE;
    }
    DWORD result = ::WaitForSingleObject(m_hObject, timeout);
    return (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ? TRUE : FALSE;
}
