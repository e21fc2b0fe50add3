#pragma once
// CProfileStore: the current user's settings (read and write); CProfileReader:
// the machine's settings written by setup (read only). Both open a store by a
// name below the maker's key and address values by a key path inside it.
#include <cstdint>

namespace qn::misc {
class SettingsStore;
}

// Tests point every profile object of the process at a store of their own
// (a registry root of their own); null goes back to the process store.
void SetProfileBackend(qn::misc::SettingsStore* store);
qn::misc::SettingsStore& ProfileBackend();

using ProfileHandle = std::uint32_t;

class CProfileStore {
public:
    CProfileStore() = default;
    virtual ~CProfileStore();
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    virtual bool Open(const char* name, std::uint32_t flags);
    virtual void Close();
    bool IsOpen() const { return m_handle != 0; }
    ProfileHandle Handle() const { return m_handle; }

    // Size reported by the store (terminator included); on failure the
    // default is copied (when a buffer is given) and its length + 1 returned,
    // or 0 without a default.
    int GetString(const char* key, const char* name, char* buffer, std::uint32_t size, const char* def) const;
    int GetBinary(const char* key, const char* name, void* buffer, std::uint32_t size) const;
    int GetBinary(const char* key, const char* name, void* buffer, std::uint32_t size, const void* def,
                  std::uint32_t defSize) const;
    // Always true: the value read, or the default.
    bool GetInt(const char* key, const char* name, int* out, int def) const;

    bool SetString(const char* key, const char* name, const char* text);
    bool SetBinary(const char* key, const char* name, const void* data, std::uint32_t length);
    bool SetInt(const char* key, const char* name, int value);
    bool DeleteKey(const char* key);

    // The store's own handle for a null or empty path.
    ProfileHandle OpenKey(const char* key) const;
    void CloseKey(ProfileHandle key) const;
    // 0 past the last sub-key; else the reported size with the name in buffer.
    int EnumKey(ProfileHandle key, std::uint32_t index, char* buffer, std::uint32_t size) const;

private:
    ProfileHandle m_handle = 0;
};

class CProfileReader {
public:
    CProfileReader() = default;
    virtual ~CProfileReader();
    CProfileReader(const CProfileReader&) = delete;
    CProfileReader& operator=(const CProfileReader&) = delete;

    virtual bool Open(const char* name);
    virtual void Close();
    bool IsOpen() const { return m_handle != 0; }

    int GetString(const char* key, const char* name, char* buffer, std::uint32_t size, const char* def) const;
    int GetBinary(const char* key, const char* name, void* buffer, std::uint32_t size) const;
    bool GetInt(const char* key, const char* name, int* out, int def) const;
    ProfileHandle OpenKey(const char* key) const;
    void CloseKey(ProfileHandle key) const;
    int EnumKey(ProfileHandle key, std::uint32_t index, char* buffer, std::uint32_t size) const;

private:
    ProfileHandle m_handle = 0;
};
