#pragma once
// CQxOleRegistry: the walk over the system's insertable object classes,
// handing each class to OnInsertableClass.
#include <windows.h>

#include "framework/FwObject.h"

class CQxOleRegistry : public CFwObject {
    FW_DECLARE_DYNAMIC(CQxOleRegistry)
public:
    // Every ProgID key of HKEY_CLASSES_ROOT whose class can be inserted,
    // with the key's default value as the class's display name.
    void EnumInsertableClasses();
    virtual void OnInsertableClass(REFCLSID classId, const wchar_t* displayName) = 0;

    // progIdKey is the class's opened ProgID key: not with "NotInsertable",
    // yes with "Insertable", else only an OLE 1 class with a
    // protocol\StdFileEditing\server.
    static bool IsInsertable(HKEY progIdKey, REFCLSID classId);
};
