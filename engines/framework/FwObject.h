#pragma once
// The object root: runtime-class records, the class list, dynamic creation.
#include <cstddef>
#include <new>
#include <windows.h>

class CFwObject;
class CFwArchive;

// One record per class that declares itself dynamic. Records are constant-
// initialised (safe to use from other static initialisers); the class list
// link is filled in when the record's registration object runs.
struct CFwRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                                  // 0xFFFF unless the class is serial
    CFwObject* (*m_pfnCreateObject)();               // null: not creatable
    const CFwRuntimeClass* (*m_pfnGetBaseClass)();   // null only for the root
    CFwRuntimeClass* m_pNextClass;                   // class list

    const CFwRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }
    // Null when the class is not creatable or memory ran out.
    CFwObject* CreateObject() const;
    BOOL IsDerivedFrom(const CFwRuntimeClass* base) const;

    // Lookup in the module's class list by class name (exact, case-sensitive).
    static const CFwRuntimeClass* FromName(const char* className);
};

// Enters a record in the module's class list (one static object per record).
struct CFwClassInit {
    explicit CFwClassInit(CFwRuntimeClass* record);
};

inline const CFwRuntimeClass* FwFindRuntimeClass(const char* className) {
    return CFwRuntimeClass::FromName(className);
}

#define FW_RUNTIME_CLASS(cls) (static_cast<const CFwRuntimeClass*>(&cls::class##cls))

#define FW_DECLARE_DYNAMIC(cls)                          \
public:                                                  \
    static CFwRuntimeClass class##cls;                   \
    virtual const CFwRuntimeClass* GetRuntimeClass() const;

#define FW_DECLARE_DYNCREATE(cls)                        \
    FW_DECLARE_DYNAMIC(cls)                              \
    static CFwObject* CreateObject();

#define FW_DECLARE_SERIAL(cls) FW_DECLARE_DYNCREATE(cls)

#define FW_IMPLEMENT_RUNTIMECLASS_(cls, base, schema, create)                              \
    CFwRuntimeClass cls::class##cls = {                                                  \
        #cls, static_cast<int>(sizeof(cls)), (schema), (create),                         \
        []() -> const CFwRuntimeClass* { return FW_RUNTIME_CLASS(base); }, nullptr};     \
    static const CFwClassInit fwClassInit_##cls(&cls::class##cls);                       \
    const CFwRuntimeClass* cls::GetRuntimeClass() const { return FW_RUNTIME_CLASS(cls); }

#define FW_IMPLEMENT_DYNAMIC(cls, base) FW_IMPLEMENT_RUNTIMECLASS_(cls, base, 0xFFFF, nullptr)

#define FW_IMPLEMENT_DYNCREATE(cls, base)                                \
    CFwObject* cls::CreateObject() { return new cls; }                   \
    FW_IMPLEMENT_RUNTIMECLASS_(cls, base, 0xFFFF, &cls::CreateObject)

#define FW_IMPLEMENT_SERIAL(cls, base, schema)                           \
    CFwObject* cls::CreateObject() { return new cls; }                   \
    FW_IMPLEMENT_RUNTIMECLASS_(cls, base, (schema), &cls::CreateObject)

// The root of the framework's classes. Allocation goes through the framework
// allocator, so a failed `new` raises the framework's memory exception.
class CFwObject {
public:
    static CFwRuntimeClass classCFwObject;

    virtual ~CFwObject() = default;
    virtual const CFwRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CFwArchive& ar);

    BOOL IsKindOf(const CFwRuntimeClass* cls) const;
    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

    static void* operator new(std::size_t size);
    static void* operator new[](std::size_t size);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p) noexcept;
    static void operator delete[](void* p) noexcept;
    static void operator delete(void*, void*) noexcept {}

protected:
    CFwObject() = default;
    CFwObject(const CFwObject&) = default;
    CFwObject& operator=(const CFwObject&) = default;
};
