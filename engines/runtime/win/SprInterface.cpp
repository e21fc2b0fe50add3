/*
 * Ties COM reference counting to engine interface values: the two callbacks in kComOps let the
 * engine core, which sees plain pointers, add and release references.
 */
#include "runtime/win/SprInterface.h"

namespace qn::spr {
namespace {

void ComAddRef(void* p) { static_cast<IUnknown*>(p)->AddRef(); }
void ComRelease(void* p) { static_cast<IUnknown*>(p)->Release(); }

constexpr InterfaceOps kComOps{&ComAddRef, &ComRelease};

}  // namespace

const InterfaceOps* ComInterfaceOps() noexcept { return &kComOps; }

void SetInterfaceValue(CSprData& v, IUnknown* p, bool iunknown) { v.SetInterface(p, &kComOps, iunknown); }

IUnknown* InterfaceOf(const CSprData& value) noexcept {
    const CSprData& v = value.Deref();
    switch (v.Tag()) {
    case kTagObject:
    case kTagNamedObject:
    case kTagUnknown:
        // The shared null object is a placeholder, so it is filtered out before its pointer is
        // taken for an interface.
        return IsNullObject(v) ? nullptr : static_cast<IUnknown*>(v.u.obj.ptr);
    default:
        return nullptr;
    }
}

}  // namespace qn::spr
