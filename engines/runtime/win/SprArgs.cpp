/*
 * Builds argument lists for engine calls in one shared array that is kept between calls.
 * GetSprArgs supplies the array, ConvertSprArgs writes a descriptor into each element, and
 * ReleaseSprArgs empties the elements after the call. Writing does not release what an element
 * held, so the release step must come before the array is filled again. The array is static state
 * without a lock, and a nested use would overwrite the outer call's arguments.
 */
#include "runtime/win/SprArgs.h"

#include <algorithm>
#include <cstring>

#include "framework/FwTime.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprScratch.h"
#include "runtime/win/SprInterface.h"
#include "runtime/win/SprStringOps.h"

using namespace qn::spr;

namespace {

CSprData* g_args = nullptr;
// Reads 2 even before the array exists, so SprArgsCapacity reports the size planned for the first
// small request.
int g_capacity = 2;

// The one place that allocates the shared array; it uses the run time's
// counted areas (operator new) and can move to the framework allocator.
CSprData* NewArgArray(int n) { return AllocArgs(static_cast<std::uint32_t>(n)); }

void DestroyArgArray(CSprData* array) noexcept { ReleaseArgs(array); }

template <typename T>
T Read(const void* p) {
    T v{};
    if (p) {
        std::memcpy(&v, p, sizeof v);
    }
    return v;
}

// One word copies 4 bytes, two copy 8. A null p changes just the header.
void SetWords(CSprData& e, std::uint32_t header, const void* p, int words) {
    e.header = header;
    if (p) {
        std::memcpy(e.u.w, p, sizeof(std::uint32_t) * static_cast<size_t>(words));
    }
}

}  // namespace

CSprData* GetSprArgs(int n) {
    if (!g_args) {
        g_capacity = std::max(2, n);
        g_args = NewArgArray(g_capacity);
    } else if (n > g_capacity) {
        // The new array is allocated before the old one goes, so an allocation that throws leaves
        // the old array in use. Values are not carried over, and pointers from earlier GetSprArgs
        // calls end here. With capacity 2, a request for 5 replaces the array and a later request
        // for 3 reuses it.
        CSprData* fresh = NewArgArray(n);
        DestroyArgArray(g_args);
        g_args = fresh;
        g_capacity = n;
    }
    return g_args;
}

int SprArgsCapacity() noexcept { return g_capacity; }

int ConvertSprArgs(CSprData* array, int n, const SprArgValue* const* descriptors) {
    int result = 0;
    for (int i = 0; i < n; ++i) {
        result = SprValueToData(array[i], *descriptors[i]);
    }
    return result;
}

int SprValueToData(CSprData& e, const SprArgValue& d) {
    const void* p = d.payload.p;
    switch (d.kind) {
    case kTagNil:
        e.header = kHeaderNil;
        break;
    case kTagBool:
        e.header = kHeaderBool;
        e.u.l = d.payload.i != 0 ? 1 : 0;
        break;
    case kTagChar:
        e.header = kHeaderChar;
        e.u.c = d.payload.c;
        break;
    case kTagShort:
        e.header = kHeaderShort;
        e.u.s = d.payload.s;
        break;
    case kTagLong:
        e.header = kHeaderLong;
        e.u.l = d.payload.i;
        break;
    case kTagFloat:
        e.header = kHeaderFloat;
        e.u.f = d.payload.f;
        break;
    case kTagDouble:
        e.header = kHeaderDouble;
        e.u.d = d.payload.d;
        break;
    case kTagCurrency:
        SetWords(e, kHeaderCurrency, p, 2);
        break;
    case kTagFixed:
        FillFixedPoint(&e, p);
        break;
    case kTagDate:
        if (d.subKind == 1) {
            SetWords(e, kHeaderDate, p, 1);
        } else if (d.subKind == 2 && p) {
            // A framework time is reduced to its packed year, month and day; the time of day is
            // dropped.
            const auto* time = static_cast<const CFwTime*>(p);
            e.header = kHeaderDate;
            e.u.w[0] = PackDate(time->GetYear(), time->GetMonth(), time->GetDay());
        }
        break;
    case kTagTime:
        SetWords(e, kHeaderTime, p, 1);
        break;
    case kTagDateTime:
        SetWords(e, kHeaderDateTime, p, 2);
        break;
    case kTagInterval:
        SetWords(e, kHeaderInterval, p, 2);
        break;
    case kTagString: {
        const auto* text = static_cast<const char16_t*>(p);
        if (!text || !*text) {
            e.header = kHeaderTextBorrowed;
            e.u.text = SharedEmptyText();
        } else {
            // The duplicate is made before the header says owned. If the allocation throws, the
            // element does not claim a buffer it never received.
            e.u.text = DupSprText(text);
            e.header = kHeaderTextOwned;
        }
        break;
    }
    case kTagBinary: {
        const auto* rec = static_cast<const BinaryRecord*>(p);
        if (!rec) {
            break;
        }
        if (rec->kind == 1) {
            // Borrowed bytes stay with the caller and must remain valid until the engine call is
            // over.
            e.header = kHeaderBinaryBorrowed;
            e.u.bin.data = static_cast<std::uint8_t*>(const_cast<void*>(rec->data));
        } else {
            e.u.bin.data = CopyBinary(rec);
            e.header = kHeaderBinaryOwned;
        }
        e.u.bin.size = rec->size;
        break;
    }
    case kTagObject:
    case kTagUnknown: {
        // Taken as fresh: forget what the element held instead of releasing it.
        e.header = kHeaderNil;
        SetInterfaceValue(e, static_cast<IUnknown*>(const_cast<void*>(p)), d.kind == kTagUnknown);
        break;
    }
    case kTagAssoc:
        if (p) {
            // Nil first, so that InitAssoc does not meet a stale header; FillAssoc then takes the
            // entries from the source value.
            e.header = kHeaderNil;
            InitAssoc(&e);
            FillAssoc(&e, static_cast<const CSprData*>(p));
        }
        break;
    case kTagReference:
        e.header = kHeaderReference;
        // Stores the address, not a copy: the caller's value must outlive the call, and changes
        // made through the reference reach it.
        e.u.ref.target = static_cast<CSprData*>(const_cast<void*>(p));
        e.u.ref.spare = 0;
        e.u.ref.flags &= ~1u;
        break;
    default:
        break;
    }
    return 0;
}

void ReleaseSprArgs(int n) {
    if (n <= 0 || !g_args) {
        return;
    }
    // Asking for more than the array holds is allowed: with capacity 4, n = 9 resets four
    // elements.
    n = std::min(n, g_capacity);
    for (int i = 0; i < n; ++i) {
        if (g_args[i].IsOwned()) {
            ReleaseValue(&g_args[i]);
        }
        // The reset also covers borrowed values, so no element keeps pointing at caller data after
        // the call.
        g_args[i].header = kHeaderNil;
    }
}

void FormatSprInt(int value, CString& out) {
    CSprData v;
    v.header = kHeaderLong;
    v.u.l = value;
    CSprString text;
    SprDataToString(v, text);
    // The engine produces UTF-16 digits; assigning them to the CString converts them to the ANSI
    // code page.
    out = reinterpret_cast<const wchar_t*>(text.Text());
}

void ReleaseSprDataArray(CSprData* array, unsigned /*flags*/) { DestroyArgArray(array); }

void ReleaseGlobalSprDataArray() {
    ReleaseSprDataArray(g_args);
    // Null and 2 restore the starting state, so the next GetSprArgs allocates anew instead of
    // returning the freed array.
    g_args = nullptr;
    g_capacity = 2;
}
