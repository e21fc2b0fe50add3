/*
 * Gives objects run-time type records, creation by record and allocation through the framework
 * heap. Constructing a CFwClassInit pushes a record onto the module's class list, and FromName
 * searches that list, so a class can be found by name only after its registration has run.
 */
#include "framework/FwObject.h"

#include <cstring>

#include "framework/FwException.h"
#include "framework/FwMemory.h"
#include "framework/FwState.h"

// The null base function marks the root and ends the climb in IsDerivedFrom.
CFwRuntimeClass CFwObject::classCFwObject = {
    "CFwObject", static_cast<int>(sizeof(CFwObject)), 0xFFFF, nullptr, nullptr, nullptr};
static const CFwClassInit fwClassInit_CFwObject(&CFwObject::classCFwObject);

const CFwRuntimeClass* CFwObject::GetRuntimeClass() const {
    return &classCFwObject;
}

void CFwObject::Serialize(CFwArchive&) {}

BOOL CFwObject::IsKindOf(const CFwRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

void* CFwObject::operator new(std::size_t size) { return FwAlloc(size); }
void* CFwObject::operator new[](std::size_t size) { return FwAlloc(size); }
void CFwObject::operator delete(void* p) noexcept { FwFree(p); }
void CFwObject::operator delete[](void* p) noexcept { FwFree(p); }

CFwObject* CFwRuntimeClass::CreateObject() const {
    if (!m_pfnCreateObject) {
        return nullptr;
    }
    try {
        return m_pfnCreateObject();
    } catch (CFwMemoryException* e) {
        // Framework exceptions are caught as pointers and must be disposed of here. Either kind of
        // memory failure ends as null, while other exceptions pass through.
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

BOOL CFwRuntimeClass::IsDerivedFrom(const CFwRuntimeClass* base) const {
    for (const CFwRuntimeClass* c = this; c; c = c->GetBaseClass()) {
        // Records are compared by address, and the walk starts at the class itself, so a class
        // counts as derived from itself.
        if (c == base) {
            return TRUE;
        }
    }
    return FALSE;
}

const CFwRuntimeClass* CFwRuntimeClass::FromName(const char* className) {
    if (!className) {
        return nullptr;
    }
    for (const CFwRuntimeClass* c = FwAppModuleState()->m_pClassList; c; c = c->m_pNextClass) {
        if (std::strcmp(c->m_lpszClassName, className) == 0) {
            return c;
        }
    }
    return nullptr;
}

CFwClassInit::CFwClassInit(CFwRuntimeClass* record) {
    FwModuleState* state = FwAppModuleState();
    record->m_pNextClass = state->m_pClassList;
    state->m_pClassList = record;
}
