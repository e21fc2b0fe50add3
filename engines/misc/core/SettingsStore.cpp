/*
 * Keeps a table of small-integer handles, each standing for a hive, a key path and a write
 * permission, and turns calls on them into calls on the user or machine IKeyStore. A read goes
 * from the handle lookup through Read to Deliver, which applies the size rules; a user write goes
 * through Write, which checks the permission first. Names and strings are converted between code
 * page 932 and UTF-16 on the way. The public methods defined here take mutex_ before they touch
 * the table or a store, and the private helpers rely on that lock being held already.
 */
#include "misc/core/SettingsStore.h"

#include <cstring>
#include <string_view>

#include "misc/core/Cp932.h"

namespace qn::misc {
namespace {

// Null becomes an empty string, which is how a null keyPath comes to mean the handle's own key and
// a null name the default value.
std::u16string Wide(const char* text) { return text ? Cp932ToUtf16(std::string_view(text)) : std::u16string(); }

// Copies bytes (plus a terminator when asked) to buf under the size rules.
int Deliver(const std::string& bytes, bool terminate, void* buf, std::uint32_t* size)
{
    if (!size)
        return kStoreBadArgument;
    // A text of 3 bytes needs 4 with its terminator. With *size 3 on entry, *size becomes 4, the
    // answer is kStoreMoreData and buf is left untouched.
    const std::size_t need = bytes.size() + (terminate ? 1 : 0);
    if (need > UINT32_MAX)
        return kStoreFailed;
    // *size is both input and output, so the caller's room must be saved before the needed size
    // overwrites it.
    const std::uint32_t room = *size;
    *size = static_cast<std::uint32_t>(need);
    if (!buf)
        return kStoreOk;
    if (room < need)
        return kStoreMoreData;
    // An empty value skips the copy; a string still gets its terminator below.
    if (!bytes.empty())
        std::memcpy(buf, bytes.data(), bytes.size());
    if (terminate)
        static_cast<char*>(buf)[bytes.size()] = 0;
    return kStoreOk;
}

}  // namespace

SettingsStore::SettingsStore(IKeyStore& user, IKeyStore& machine) : user_(user), machine_(machine) {}

// A handle of the other hive is treated like an unknown one, since both hives share one table. The
// pointer is good only until that entry is erased, so callers use it under the same lock.
const SettingsStore::Entry* SettingsStore::Lookup(Hive hive, StoreHandle h) const
{
    auto it = handles_.find(h);
    if (it == handles_.end() || it->second.hive != hive)
        return nullptr;
    return &it->second;
}

StoreHandle SettingsStore::Add(Entry entry)
{
    // The counter can wrap after long use, so 0 and numbers still open are stepped over. Until
    // then a closed handle's number is not given out again.
    while (next_ == 0 || handles_.count(next_) != 0)
        ++next_;
    const StoreHandle h = next_++;
    handles_.emplace(h, std::move(entry));
    return h;
}

StoreHandle SettingsStore::OpenStore(Hive hive, const char* name, std::uint32_t flags)
{
    std::lock_guard lock(mutex_);
    const std::u16string path = JoinKeyPath(Wide(name), u"");
    // Must come before the flags are read: this is what keeps machine entries from ever being
    // writable.
    if (hive == Hive::Machine)
        flags = 0;
    // Flag 0x10 or 0x20 creates the key now, 0x01 alone accepts a missing key and leaves it to the
    // first write, and 0 requires the key to exist.
    const bool create = (flags & (kStoreOpenCreate | kStoreOpenCreate2)) != 0;
    const bool writable = create || (flags & kStoreOpenWrite) != 0;
    IKeyStore& store = StoreOf(hive);
    if (create) {
        if (!store.CreateKey(path))
            return 0;
    } else if (!writable && !store.KeyExists(path)) {
        return 0;
    }
    return Add({hive, path, writable});
}

// The new entry holds the full joined path and inherits the parent's write permission, so it stays
// usable after the parent is closed. Unlike OpenStore, it fails on a missing key even when the
// handle is writable.
StoreHandle SettingsStore::OpenKey(Hive hive, StoreHandle h, const char* keyPath)
{
    std::lock_guard lock(mutex_);
    const Entry* e = Lookup(hive, h);
    if (!e)
        return 0;
    Entry key{hive, JoinKeyPath(e->path, Wide(keyPath)), e->writable};
    if (!StoreOf(hive).KeyExists(key.path))
        return 0;
    return Add(std::move(key));
}

void SettingsStore::Close(Hive hive, StoreHandle h)
{
    std::lock_guard lock(mutex_);
    // An unknown handle or one of the other hive is ignored. Keys opened through this handle have
    // entries of their own and stay open.
    if (Lookup(hive, h))
        handles_.erase(h);
}

// Fills out only when it answers kStoreOk. The caller must hold mutex_, which is not recursive, so
// this must not lock again.
int SettingsStore::Read(Hive hive, StoreHandle h, const char* keyPath, const char* name, ValueKind kind,
                        KeyValue& out) const
{
    const Entry* e = Lookup(hive, h);
    if (!e)
        return kStoreBadHandle;
    std::optional<KeyValue> v = StoreOf(hive).GetValue(JoinKeyPath(e->path, Wide(keyPath)), Wide(name));
    if (!v)
        return kStoreMissing;
    if (v->kind != kind)
        return kStoreWrongKind;
    out = std::move(*v);
    return kStoreOk;
}

int SettingsStore::GetString(Hive hive, StoreHandle h, const char* keyPath, const char* name, char* buf,
                             std::uint32_t* size) const
{
    std::lock_guard lock(mutex_);
    KeyValue v;
    const int r = Read(hive, h, keyPath, name, ValueKind::String, v);
    // The size is counted after the conversion to code page 932, so it is in bytes and not in
    // UTF-16 units.
    return r < 0 ? r : Deliver(Utf16ToCp932(v.text), true, buf, size);
}

int SettingsStore::GetBinary(Hive hive, StoreHandle h, const char* keyPath, const char* name, void* buf,
                             std::uint32_t* size) const
{
    std::lock_guard lock(mutex_);
    KeyValue v;
    const int r = Read(hive, h, keyPath, name, ValueKind::Binary, v);
    // The string serves only as a byte container for Deliver. No terminator is added, so an empty
    // value reports size 0.
    return r < 0 ? r : Deliver(std::string(v.bytes.begin(), v.bytes.end()), false, buf, size);
}

int SettingsStore::GetInt(Hive hive, StoreHandle h, const char* keyPath, const char* name,
                          std::int32_t* out) const
{
    if (!out)
        return kStoreBadArgument;
    std::lock_guard lock(mutex_);
    KeyValue v;
    const int r = Read(hive, h, keyPath, name, ValueKind::Int, v);
    // *out keeps its old value on every failure, so a caller can put a default there first. The
    // cast undoes the one in SetInt: -1 is stored as 0xFFFFFFFF and read back as -1.
    if (r == kStoreOk)
        *out = static_cast<std::int32_t>(v.number);
    return r;
}

int SettingsStore::EnumSubKey(Hive hive, StoreHandle h, std::uint32_t index, char* buf,
                              std::uint32_t* size) const
{
    std::lock_guard lock(mutex_);
    const Entry* e = Lookup(hive, h);
    if (!e)
        return kStoreBadHandle;
    std::optional<std::u16string> name = StoreOf(hive).SubKeyName(e->path, index);
    if (!name)
        return kStoreMissing;
    return Deliver(Utf16ToCp932(*name), true, buf, size);
}

int SettingsStore::Write(StoreHandle h, const char* keyPath, const char* name, const KeyValue& value)
{
    // The lookup is fixed to the user hive, so a machine handle gets kStoreBadHandle here and not
    // kStoreReadOnly.
    const Entry* e = Lookup(Hive::User, h);
    if (!e)
        return kStoreBadHandle;
    if (!e->writable)
        return kStoreReadOnly;
    return user_.SetValue(JoinKeyPath(e->path, Wide(keyPath)), Wide(name), value) ? kStoreOk : kStoreFailed;
}

int SettingsStore::SetString(StoreHandle h, const char* keyPath, const char* name, const char* text)
{
    // Wide would turn null into an empty string, so without this test a null text would be stored
    // as an empty value.
    if (!text)
        return kStoreBadArgument;
    std::lock_guard lock(mutex_);
    return Write(h, keyPath, name, KeyValue::String(Wide(text)));
}

int SettingsStore::SetBinary(StoreHandle h, const char* keyPath, const char* name, const void* data,
                             std::uint32_t len)
{
    // Null data is accepted with length 0 and stores an empty value.
    if (!data && len != 0)
        return kStoreBadArgument;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::lock_guard lock(mutex_);
    return Write(h, keyPath, name, KeyValue::Binary(std::vector<std::uint8_t>(bytes, bytes + len)));
}

int SettingsStore::SetInt(StoreHandle h, const char* keyPath, const char* name, std::int32_t value)
{
    std::lock_guard lock(mutex_);
    return Write(h, keyPath, name, KeyValue::Int(static_cast<std::uint32_t>(value)));
}

int SettingsStore::DeleteTree(StoreHandle h, const char* keyPath)
{
    std::lock_guard lock(mutex_);
    const Entry* e = Lookup(Hive::User, h);
    if (!e)
        return kStoreBadHandle;
    if (!e->writable)
        return kStoreReadOnly;
    const std::u16string sub = Wide(keyPath);
    // Decided from the caller's part alone, because the joined path also contains the handle's own
    // path. No parts in it means the handle's own key, which has to survive for the handle to stay
    // useful.
    const bool keep = SplitKeyPath(sub).empty();
    return user_.DeleteTree(JoinKeyPath(e->path, sub), keep) ? kStoreOk : kStoreMissing;
}

// Takes no handle, so no write permission is checked, and it is the one write here that can reach
// the machine store.
int SettingsStore::WriteMakerString(Hive hive, const char* keyPath, const char* name, const char* text)
{
    if (!text)
        return kStoreBadArgument;
    std::lock_guard lock(mutex_);
    return StoreOf(hive).SetValue(JoinKeyPath(Wide(keyPath), u""), Wide(name), KeyValue::String(Wide(text)))
               ? kStoreOk
               : kStoreFailed;
}

std::size_t SettingsStore::OpenHandleCount() const
{
    std::lock_guard lock(mutex_);
    return handles_.size();
}

}  // namespace qn::misc
