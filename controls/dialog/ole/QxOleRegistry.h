#pragma once
// CQxOleRegistry: the walk over the system's insertable object classes
// hands each class to OnInsertableClass. Only the hook is here so far: the
// walk itself belongs with the library's OLE registry support.
#include <windows.h>

#include "framework/FwObject.h"

class CQxOleRegistry : public CFwObject {
    FW_DECLARE_DYNAMIC(CQxOleRegistry)
public:
    virtual void OnInsertableClass(REFCLSID classId, const wchar_t* displayName) = 0;
};
