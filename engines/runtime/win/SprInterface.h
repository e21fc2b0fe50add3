#pragma once
// Interface values (tags 16 and 23) over COM: AddRef on store, Release on release.
#include <windows.h>
#include <unknwn.h>

#include "runtime/core/SprData.h"

namespace qn::spr {

const InterfaceOps* ComInterfaceOps() noexcept;
// Tag 16 (object) or 23 (IUnknown) holding p with one more reference. A null p
// gives the shared null object for tag 16 and the empty value for tag 23.
void SetInterfaceValue(CSprData& v, IUnknown* p, bool iunknown = false);
// The interface of a tag 16/17/23 value (following references); null for the
// shared null object and for other tags. No reference is added.
IUnknown* InterfaceOf(const CSprData& v) noexcept;

}  // namespace qn::spr
