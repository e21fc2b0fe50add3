/*
 * Stores and looks up the elements of lists and records. An Assoc keeps its pairs in insertion
 * order, with one map for integer keys and one for names, each giving the position of a pair. The
 * functions on top follow references with Deref before they look at a tag, and turn key values
 * into Keys with KeyFromValue. Writing along a path creates what is missing, whereas GetElement,
 * and HasPath which relies on it, only look.
 */
#include "runtime/core/SprArray.h"

#include <utility>

#include "runtime/core/SprException.h"

namespace qn::spr {

// Integer and name keys live in separate maps, so the number 1 and the name "1" are different
// elements.
const CSprData* Assoc::Find(const Key& key) const noexcept {
    if (key.isName) {
        const auto it = byName_.find(key.name);
        return it == byName_.end() ? nullptr : &items_[it->second].second;
    }
    const auto it = byInt_.find(key.n);
    return it == byInt_.end() ? nullptr : &items_[it->second].second;
}

CSprData* Assoc::Find(const Key& key) noexcept {
    return const_cast<CSprData*>(static_cast<const Assoc*>(this)->Find(key));
}

CSprData& Assoc::Insert(const Key& key) {
    if (CSprData* existing = Find(key)) {
        return *existing;
    }
    // The position is taken before the append and is what the map stores. It stays right because
    // pairs are only added at the end or cleared all together.
    const std::size_t index = items_.size();
    items_.emplace_back(key, CSprData());
    if (key.isName) {
        byName_.emplace(key.name, index);
    } else {
        byInt_.emplace(key.n, index);
    }
    return items_.back().second;
}

// All three must be emptied together, or the maps would give positions that no longer exist.
void Assoc::Clear() noexcept {
    items_.clear();
    byInt_.clear();
    byName_.clear();
}

// Booleans and characters become integer keys by their numeric value, so they reach the same
// element as that number.
Key KeyFromValue(const CSprData& value) {
    const CSprData& v = value.Deref();
    switch (v.Tag()) {
    case kTagBool:
    case kTagChar:
    case kTagShort:
    case kTagLong:
        return Key::Int(v.ToInt32());
    case kTagString:
        return Key::Name(v.TextView());
    default:
        RaiseTypeError("KeyFromValue");
    }
}

CSprData* ElementByIndex(CSprData* list, std::int32_t index) {
    if (!list) {
        RaiseNullObject("ElementByIndex");
    }
    return &list->At(index);
}

CSprData* ElementByKey(CSprData* record, const TextBuf* key) {
    if (!record) {
        RaiseNullObject("ElementByKey");
    }
    // A null key means the empty name, whereas a null record is an error.
    return &record->At(key ? key->view() : std::u16string_view());
}

namespace {

CSprData& ElementForKey(CSprData* v, const Key& key) {
    return key.isName ? v->At(std::u16string_view(key.name)) : v->At(key.n);
}

// Looks only at the value's own tag, so a reference must be resolved with Deref first.
bool IsList(const CSprData& v) { return v.Tag() == kTagAssoc || v.Tag() == kTagFixedArray; }

}  // namespace

// Walks down one key at a time and overwrites the last element reached; with n of 0 that is the
// target itself. Only an empty value or a list may be stepped into, so a number or text in the
// middle of the path raises a type error instead of being replaced. Levels created before a later
// key raises an error remain.
int SetElementByPath(CSprData* target, const CSprData* value, int n, const CSprData* const* keys) {
    if (!target || !value || (n > 0 && !keys)) {
        RaiseNullObject("SetElementByPath");
    }
    // Copy first: the value may live inside the target.
    CSprData copy(*value);
    CSprData* cur = target;
    for (int i = 0; i < n; ++i) {
        if (!keys[i]) {
            RaiseNullObject("SetElementByPath");
        }
        const Key key = KeyFromValue(*keys[i]);
        const CSprData& container = cur->Deref();
        if (!container.IsNil() && !IsList(container)) {
            RaiseTypeError("SetElementByPath");
        }
        cur = &ElementForKey(cur, key);
    }
    *cur = std::move(copy);
    return 0;
}

// With n of 0 a non-null value counts as an existing path. Fixed arrays can't be stepped through
// here, although GetElement can read them.
bool HasPath(const CSprData* v, int n, const CSprData* const* keys) noexcept {
    if (!v) {
        return false;
    }
    try {
        const CSprData* cur = v;
        for (int i = 0; i < n; ++i) {
            const CSprData& container = cur->Deref();
            if (container.Tag() != kTagAssoc || !keys || !keys[i]) {
                return false;
            }
            cur = GetElement(&container, KeyFromValue(*keys[i]));
            if (!cur) {
                return false;
            }
        }
        // A key of an unsuitable type raises in KeyFromValue; it has to be caught here, since an
        // exception leaving a noexcept function ends the program.
        return true;
    } catch (const CSprException&) {
        ClearError();
        return false;
    }
}

const CSprData* GetElement(const CSprData* value, const Key& key) noexcept {
    if (!value) {
        return nullptr;
    }
    const CSprData& v = value->Deref();
    if (v.Tag() == kTagAssoc && v.u.assoc) {
        return v.u.assoc->Find(key);
    }
    // Keys count from 1 and the vector from 0: with three items, keys 1 to 3 read positions 0 to
    // 2, while 0, 4 or a name find nothing. The pointer leads into the list and is not a copy.
    if (v.Tag() == kTagFixedArray && v.u.arr && !key.isName && key.n >= 1 &&
        static_cast<std::size_t>(key.n) <= v.u.arr->items.size()) {
        return &v.u.arr->items[static_cast<std::size_t>(key.n) - 1];
    }
    return nullptr;
}

std::int32_t Count(const CSprData* list) noexcept {
    if (!list) {
        return 0;
    }
    const CSprData& v = list->Deref();
    if (v.Tag() == kTagAssoc && v.u.assoc) {
        return static_cast<std::int32_t>(v.u.assoc->Size());
    }
    if (v.Tag() == kTagFixedArray && v.u.arr) {
        return static_cast<std::int32_t>(v.u.arr->items.size());
    }
    return 0;
}

bool CallObject(const CSprData* object, CSprData* result, int n, const CSprData* args) {
    // Emptied first so that each false return leaves an empty result. The result must therefore
    // not be the object or an argument, which are read afterwards.
    if (result) {
        result->Release();
    }
    if (!object || !result) {
        return false;
    }
    const CSprData& v = object->Deref();
    if (!IsList(v) || n != 1 || !args) {
        return false;
    }
    // A key that is neither integer nor name raises a type error here rather than returning false.
    const CSprData* element = GetElement(&v, KeyFromValue(args[0]));
    if (!element) {
        return false;
    }
    CopyInto(result, element);
    return true;
}

void InitAssoc(CSprData* v) {
    if (!v) {
        RaiseNullObject("InitAssoc");
    }
    v->MakeAssoc();
}

void FillAssoc(CSprData* v, const CSprData* source) {
    if (!v || !source) {
        RaiseNullObject("FillAssoc");
    }
    const CSprData& src = source->Deref();
    if (src.Tag() == kTagAssoc) {
        CopyInto(v, &src);
        return;
    }
    if (src.Tag() != kTagFixedArray) {
        RaiseTypeError("FillAssoc");
    }
    // Built aside and moved in at the end, so v may be the source itself and keeps its old value
    // if copying an element raises. An array of three items becomes a record with the integer keys
    // 1, 2 and 3.
    CSprData out;
    Assoc& assoc = out.MakeAssoc();
    for (std::int32_t i = 1; i <= src.Count(); ++i) {
        assoc.Insert(Key::Int(i)) = *GetElement(&src, Key::Int(i));
    }
    *v = std::move(out);
}

}  // namespace qn::spr
