#pragma once
// CCdlgRegistry: fills the object-insertion page of the frame-formatting
// dialogs with the insertable object classes: each class's name goes into
// the first page's list box, its class id into the item's data.
#include <windows.h>

#include "uilib/ole/QxOleRegistry.h"

class CQxTabbedDialog;

class CCdlgRegistry : public CQxOleRegistry {
    FW_DECLARE_DYNCREATE(CCdlgRegistry)
public:
    void SetOwner(CQxTabbedDialog* owner) { m_pOwner = owner; }
    // Nothing without an owner or for a class without ProgID. The list
    // items' data are CoTaskMemAlloc'ed copies of the class ids, which the
    // page frees.
    void OnInsertableClass(REFCLSID classId, const std::wstring& displayName) override;

private:
    CQxTabbedDialog* m_pOwner = nullptr;
};
