/*
 * Gives the profile classes their reads, writes and key walks over one shared settings backend.
 * The user class and the machine class name different hives, so the common work sits in free
 * helpers that take the hive and the handle, and the methods are thin calls to them. A handle of 0
 * means not open: reads then give the default or 0, and writes give false. Handles belong to the
 * backend that issued them, so the backend should be changed only while no profile object is open.
 */
#include "services/settings/ProfileStore.h"

#include <cstring>

#include "misc/core/SettingsStore.h"
#include "misc/win/Settings.h"

using qn::misc::Hive;

namespace {

// Not owned; null selects the process store.
qn::misc::SettingsStore* g_backend = nullptr;

// The failure path shared by both classes' string reads.
int CopyDefaultString(char* buffer, std::uint32_t size, const char* def) {
    if (!def)
        return 0;
    std::size_t length = std::strlen(def);
    if (buffer && size) {
        // A text that does not fit is cut to leave room for the terminator: "abc" into 3 bytes
        // stores "ab", yet the result is 4, the size the whole default needs.
        std::size_t take = length < size ? length : size - 1;
        std::memcpy(buffer, def, take);
        buffer[take] = '\0';
    }
    return static_cast<int>(length + 1);
}

int ReadString(Hive hive, ProfileHandle h, const char* key, const char* name, char* buffer, std::uint32_t size,
               const char* def) {
    // Goes in as the room in the buffer and comes back as the size the backend reports, which
    // becomes the result.
    std::uint32_t got = size;
    if (h && ProfileBackend().GetString(hive, h, key, name, buffer, &got) >= 0)
        return static_cast<int>(got);
    return CopyDefaultString(buffer, size, def);
}

int ReadBinary(Hive hive, ProfileHandle h, const char* key, const char* name, void* buffer, std::uint32_t size) {
    std::uint32_t got = size;
    if (h && ProfileBackend().GetBinary(hive, h, key, name, buffer, &got) >= 0)
        return static_cast<int>(got);
    // 0 stands for a closed store and a failed read alike.
    return 0;
}

bool ReadInt(Hive hive, ProfileHandle h, const char* key, const char* name, int* out, int def) {
    std::int32_t value = 0;
    bool ok = h && ProfileBackend().GetInt(hive, h, key, name, &value) >= 0;
    if (out)
        *out = ok ? value : def;
    // A failed read is not reported. A caller that must know whether the value exists has to
    // compare the results for two different defaults, as IsNumberStored does.
    return true;
}

ProfileHandle OpenKeyOf(Hive hive, ProfileHandle h, const char* key) {
    if (!h)
        return 0;
    if (!key || !*key)
        return h;
    return ProfileBackend().OpenKey(hive, h, key);
}

void CloseKeyOf(Hive hive, ProfileHandle h, ProfileHandle key) {
    // OpenKeyOf returns the store's own handle for an empty path; closing it here would leave the
    // owner with a dead handle.
    if (key && key != h)
        ProfileBackend().Close(hive, key);
}

int EnumKeyOf(Hive hive, ProfileHandle key, std::uint32_t index, char* buffer, std::uint32_t size) {
    if (!key)
        return 0;
    std::uint32_t got = size;
    // Only 0 counts as success here, while the value reads accept any result that is not negative.
    if (ProfileBackend().EnumSubKey(hive, key, index, buffer, &got) != 0)
        return 0;
    return static_cast<int>(got);
}

}  // namespace

void SetProfileBackend(qn::misc::SettingsStore* store) { g_backend = store; }

// Looked up on every call, so a change of backend takes effect at once, even for objects already
// open.
qn::misc::SettingsStore& ProfileBackend() { return g_backend ? *g_backend : qn::misc::ProcessSettingsStore(); }

// Closes directly, since a derived class's Close override can no longer be reached from the base
// destructor.
CProfileStore::~CProfileStore() {
    if (m_handle)
        ProfileBackend().Close(Hive::User, m_handle);
}

bool CProfileStore::Open(const char* name, std::uint32_t flags) {
    // The old handle has to be released before it is overwritten, or it would leak.
    if (m_handle)
        Close();
    m_handle = ProfileBackend().OpenStore(Hive::User, name, flags);
    return m_handle != 0;
}

void CProfileStore::Close() {
    if (m_handle) {
        ProfileBackend().Close(Hive::User, m_handle);
        // A zero handle makes a second Close, or the destructor after it, do nothing.
        m_handle = 0;
    }
}

int CProfileStore::GetString(const char* key, const char* name, char* buffer, std::uint32_t size,
                             const char* def) const {
    return ReadString(Hive::User, m_handle, key, name, buffer, size, def);
}

int CProfileStore::GetBinary(const char* key, const char* name, void* buffer, std::uint32_t size) const {
    return ReadBinary(Hive::User, m_handle, key, name, buffer, size);
}

int CProfileStore::GetBinary(const char* key, const char* name, void* buffer, std::uint32_t size, const void* def,
                             std::uint32_t defSize) const {
    int got = ReadBinary(Hive::User, m_handle, key, name, buffer, size);
    // An empty stored value counts as missing. The result is the default's full size even if less
    // was copied: a 10-byte default into 4 bytes copies 4 and returns 10.
    if (got > 0 || !def)
        return got;
    if (buffer)
        std::memcpy(buffer, def, defSize < size ? defSize : size);
    return static_cast<int>(defSize);
}

bool CProfileStore::GetInt(const char* key, const char* name, int* out, int def) const {
    return ReadInt(Hive::User, m_handle, key, name, out, def);
}

bool CProfileStore::SetString(const char* key, const char* name, const char* text) {
    // A null text is stored as an empty one.
    return m_handle && ProfileBackend().SetString(m_handle, key, name, text ? text : "") >= 0;
}

bool CProfileStore::SetBinary(const char* key, const char* name, const void* data, std::uint32_t length) {
    return m_handle && ProfileBackend().SetBinary(m_handle, key, name, data, length) >= 0;
}

bool CProfileStore::SetInt(const char* key, const char* name, int value) {
    return m_handle && ProfileBackend().SetInt(m_handle, key, name, value) >= 0;
}

bool CProfileStore::DeleteKey(const char* key) {
    return m_handle && ProfileBackend().DeleteTree(m_handle, key) >= 0;
}

ProfileHandle CProfileStore::OpenKey(const char* key) const { return OpenKeyOf(Hive::User, m_handle, key); }

void CProfileStore::CloseKey(ProfileHandle key) const { CloseKeyOf(Hive::User, m_handle, key); }

int CProfileStore::EnumKey(ProfileHandle key, std::uint32_t index, char* buffer, std::uint32_t size) const {
    return EnumKeyOf(Hive::User, key, index, buffer, size);
}

CProfileReader::~CProfileReader() {
    if (m_handle)
        ProfileBackend().Close(Hive::Machine, m_handle);
}

bool CProfileReader::Open(const char* name) {
    if (m_handle)
        Close();
    m_handle = ProfileBackend().OpenStore(Hive::Machine, name, 0);
    return m_handle != 0;
}

void CProfileReader::Close() {
    if (m_handle) {
        ProfileBackend().Close(Hive::Machine, m_handle);
        m_handle = 0;
    }
}

int CProfileReader::GetString(const char* key, const char* name, char* buffer, std::uint32_t size,
                              const char* def) const {
    return ReadString(Hive::Machine, m_handle, key, name, buffer, size, def);
}

int CProfileReader::GetBinary(const char* key, const char* name, void* buffer, std::uint32_t size) const {
    return ReadBinary(Hive::Machine, m_handle, key, name, buffer, size);
}

bool CProfileReader::GetInt(const char* key, const char* name, int* out, int def) const {
    return ReadInt(Hive::Machine, m_handle, key, name, out, def);
}

ProfileHandle CProfileReader::OpenKey(const char* key) const { return OpenKeyOf(Hive::Machine, m_handle, key); }

void CProfileReader::CloseKey(ProfileHandle key) const { CloseKeyOf(Hive::Machine, m_handle, key); }

int CProfileReader::EnumKey(ProfileHandle key, std::uint32_t index, char* buffer, std::uint32_t size) const {
    return EnumKeyOf(Hive::Machine, key, index, buffer, size);
}
