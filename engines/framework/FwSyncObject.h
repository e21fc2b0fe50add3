#pragma once
// Base of the framework's synchronisation objects: a named kernel object
// whose handle the destructor closes.
#include "framework/FwObject.h"
#include "framework/String.h"

class CFwSyncObject : public CFwObject {
    FW_DECLARE_DYNAMIC(CFwSyncObject)
public:
    explicit CFwSyncObject(const char* name);
    ~CFwSyncObject() override;
    CFwSyncObject(const CFwSyncObject&) = delete;
    CFwSyncObject& operator=(const CFwSyncObject&) = delete;

    // TRUE when the object was signalled (or a mutex was abandoned to us).
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;

    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject = nullptr;

protected:
    CString m_strName;
};
