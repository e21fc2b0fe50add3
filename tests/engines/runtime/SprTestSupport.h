#pragma once
// A counting stand-in for an interface pointer: the core only sees InterfaceOps.
#include "runtime/core/SprData.h"

namespace sprtest {

struct FakeObject {
    int refs = 1;
    int releases = 0;
};

inline void FakeAddRef(void* p) { ++static_cast<FakeObject*>(p)->refs; }
inline void FakeRelease(void* p) {
    auto* o = static_cast<FakeObject*>(p);
    --o->refs;
    ++o->releases;
}
inline constexpr qn::spr::InterfaceOps kFakeOps{&FakeAddRef, &FakeRelease};

}  // namespace sprtest
