#pragma once
// The one way a wrapper object is bound to its handle in the thread's
// handle map: temporary wrappers made on lookup, permanent ones on attach.
// Used by the menu, image-list, GDI-object and DC wrappers.
#include "framework/FwState.h"

template <class Object, class Handle, Handle Object::*Member, FwHandleKind Kind>
struct FwHandleBinding {
    static CFwHandleMap& Map() { return FwGetThreadState()->HandleMap(Kind); }

    static CFwObject* CreateTemporary(HANDLE handle) {
        auto* object = new Object;
        object->*Member = static_cast<Handle>(handle);
        return object;
    }

    static void DeleteTemporary(CFwObject* wrapper) {
        auto* object = static_cast<Object*>(wrapper);
        object->*Member = nullptr;  // the handle is not ours to free
        delete object;
    }

    static Object* FromHandle(Handle handle) {
        static const FwHandleMapTraits traits = {&CreateTemporary, &DeleteTemporary};
        return static_cast<Object*>(Map().FromHandle(handle, traits));
    }

    static BOOL Attach(Object* object, Handle handle) {
        if (!handle || object->*Member) {
            return FALSE;
        }
        object->*Member = handle;
        Map().SetPermanent(handle, object);
        return TRUE;
    }

    static Handle Detach(Object* object) {
        Handle handle = object->*Member;
        if (handle && Map().LookupPermanent(handle) == object) {
            Map().RemoveHandle(handle);
        }
        object->*Member = nullptr;
        return handle;
    }
};
