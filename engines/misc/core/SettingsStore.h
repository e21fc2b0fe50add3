#pragma once
// The settings store behind the program's profile classes: small-integer
// handles onto stores (a name below the maker's key) and keys inside them,
// with code page 932 names and strings. 0 is never a valid handle.
//
// Entries and their library ordinals:
//   OpenStore(User)   594   OpenKey(User)      595   Close(User)   596
//   GetString         597   GetBinary          598   GetInt        599
//   SetString         600   SetBinary          601   SetInt        602
//   DeleteTree        603   EnumSubKey(User)   605
//   OpenStore(Machine) 607  Close(Machine)     608   OpenKey(Machine) 619
//   GetString/GetBinary/GetInt(Machine) 609/610/611  EnumSubKey(Machine) 612
//   WriteMakerString  521
//
// Reads and enumerations answer kStoreOk (0) or a negative StoreResult and
// report the size (bytes, a string's terminator included) through *size;
// with a null buffer they only report the size.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "misc/core/KeyStore.h"

namespace qn::misc {

enum class Hive { User, Machine };

using StoreHandle = std::uint32_t;

enum StoreResult : int {
    kStoreOk = 0,
    kStoreBadHandle = -1,
    kStoreMissing = -2,    // no such key, value or sub-key index
    kStoreMoreData = -3,   // the buffer is too small; *size holds what is needed
    kStoreWrongKind = -4,  // the value exists with another kind
    kStoreReadOnly = -5,
    kStoreFailed = -6,
    kStoreBadArgument = -7,
};

// Flag word of a user store's open.
enum StoreOpenFlags : std::uint32_t {
    kStoreOpenWrite = 0x01,    // writable; a missing key is created by the first write
    kStoreOpenCreate = 0x10,   // writable, and the store's key is created at open
    kStoreOpenCreate2 = 0x20,  // the same
};

class SettingsStore {
public:
    SettingsStore(IKeyStore& user, IKeyStore& machine);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // name null opens the maker's key itself. Machine stores are read only
    // (flags are ignored). 0 when the key is missing and not to be created.
    StoreHandle OpenStore(Hive hive, const char* name, std::uint32_t flags);
    // A handle on an existing key below a store or key handle; 0 on failure.
    StoreHandle OpenKey(Hive hive, StoreHandle h, const char* keyPath);
    void Close(Hive hive, StoreHandle h);

    // keyPath null or "" means the handle's own key; name null is the default value.
    int GetString(Hive hive, StoreHandle h, const char* keyPath, const char* name, char* buf,
                  std::uint32_t* size) const;
    int GetBinary(Hive hive, StoreHandle h, const char* keyPath, const char* name, void* buf,
                  std::uint32_t* size) const;
    int GetInt(Hive hive, StoreHandle h, const char* keyPath, const char* name, std::int32_t* out) const;
    int EnumSubKey(Hive hive, StoreHandle h, std::uint32_t index, char* buf, std::uint32_t* size) const;

    // Writes go to user handles opened for writing and create missing keys.
    int SetString(StoreHandle h, const char* keyPath, const char* name, const char* text);
    int SetBinary(StoreHandle h, const char* keyPath, const char* name, const void* data, std::uint32_t len);
    int SetInt(StoreHandle h, const char* keyPath, const char* name, std::int32_t value);
    // Deletes the key at keyPath with its values and sub-keys; with keyPath
    // null or "" the handle's own key is emptied but kept.
    int DeleteTree(StoreHandle h, const char* keyPath);

    // A string below the maker's key of a hive, creating missing keys.
    int WriteMakerString(Hive hive, const char* keyPath, const char* name, const char* text);

    std::size_t OpenHandleCount() const;

    // A run of reads (IKeyStore::BeginReadPass): keys found missing are not
    // looked for again until a write or the pass's end.
    void BeginReadPass(Hive hive) const { StoreOf(hive).BeginReadPass(); }
    void EndReadPass(Hive hive) const { StoreOf(hive).EndReadPass(); }

private:
    struct Entry {
        Hive hive;
        std::u16string path;  // below the maker's key
        bool writable;
    };

    IKeyStore& StoreOf(Hive hive) const { return hive == Hive::User ? user_ : machine_; }
    const Entry* Lookup(Hive hive, StoreHandle h) const;
    StoreHandle Add(Entry entry);
    int Read(Hive hive, StoreHandle h, const char* keyPath, const char* name, ValueKind kind,
             KeyValue& out) const;
    int Write(StoreHandle h, const char* keyPath, const char* name, const KeyValue& value);

    IKeyStore& user_;
    IKeyStore& machine_;
    mutable std::mutex mutex_;
    std::map<StoreHandle, Entry> handles_;
    StoreHandle next_ = 1;
};

// One read pass for a scope.
class SettingsReadPass {
public:
    SettingsReadPass(const SettingsStore& store, Hive hive) : store_(store), hive_(hive)
    {
        store_.BeginReadPass(hive_);
    }
    ~SettingsReadPass() { store_.EndReadPass(hive_); }
    SettingsReadPass(const SettingsReadPass&) = delete;
    SettingsReadPass& operator=(const SettingsReadPass&) = delete;

private:
    const SettingsStore& store_;
    Hive hive_;
};

}  // namespace qn::misc
