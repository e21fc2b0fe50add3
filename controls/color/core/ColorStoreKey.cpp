/*
 * Reads and writes colour settings under one key of a settings store shared by the module. The
 * store must be set before a key is constructed, because the constructor takes the pointer then
 * and opens its handle from it. Every access checks that handle first, so a key that could not be
 * opened yields defaults or empty results on reading and false on writing. The destructor closes
 * the handle.
 */
#include "controls/color/core/ColorStoreKey.h"

#include "misc/core/Cp932.h"

namespace qn::color {
namespace {

qn::misc::SettingsStore* g_settings = nullptr;
using qn::misc::Hive;

}  // namespace

// The pointer is borrowed and must outlive the keys made from it. Keys already constructed keep
// the store they started with.
void SetColorSettings(qn::misc::SettingsStore* store) { g_settings = store; }
qn::misc::SettingsStore* ColorSettings() { return g_settings; }

ColorStoreKey::ColorStoreKey(const char* path, bool writable) : m_store(g_settings)
{
    if (!m_store)
        return;
    const std::string name = std::string("Common\\") + path;
    // Paths are relative to Common. A writable key also asks for creation; otherwise no flags are
    // passed.
    m_handle = m_store->OpenStore(Hive::User, name.c_str(),
                                  writable ? qn::misc::kStoreOpenWrite | qn::misc::kStoreOpenCreate2 : 0);
}

ColorStoreKey::~ColorStoreKey()
{
    if (m_handle)
        m_store->Close(Hive::User, m_handle);
}

int ColorStoreKey::ReadInt(const char* sub, const char* name, int def) const
{
    std::int32_t value = 0;
    // A failed read returns def, whatever the store did to value.
    if (!m_handle || m_store->GetInt(Hive::User, m_handle, sub, name, &value) != qn::misc::kStoreOk)
        return def;
    return value;
}

std::optional<std::string> ColorStoreKey::ReadText(const char* sub, const char* name) const
{
    std::uint32_t size = 0;
    // The first call passes no buffer and asks for the size, the second fetches the bytes.
    if (!m_handle || m_store->GetString(Hive::User, m_handle, sub, name, nullptr, &size) != qn::misc::kStoreOk)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (m_store->GetString(Hive::User, m_handle, sub, name, bytes.data(), &size) != qn::misc::kStoreOk)
        return std::nullopt;
    // The size includes the terminating null, which is dropped: 4 bytes give 3 characters' worth
    // of text. A size of 0 gives an empty string.
    bytes.resize(size > 0 ? size - 1 : 0);
    return qn::misc::Utf16ToUtf8(qn::misc::Cp932ToUtf16(bytes));
}

std::optional<std::vector<std::uint8_t>> ColorStoreKey::ReadBinary(const char* sub, const char* name) const
{
    std::uint32_t size = 0;
    if (!m_handle || m_store->GetBinary(Hive::User, m_handle, sub, name, nullptr, &size) != qn::misc::kStoreOk)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (m_store->GetBinary(Hive::User, m_handle, sub, name, bytes.data(), &size) != qn::misc::kStoreOk)
        return std::nullopt;
    // The second call may report a smaller size, so the vector is cut to it; binary data has no
    // terminator to drop.
    bytes.resize(size);
    return bytes;
}

bool ColorStoreKey::WriteInt(const char* sub, const char* name, int value)
{
    return m_handle && m_store->SetInt(m_handle, sub, name, value) == qn::misc::kStoreOk;
}

bool ColorStoreKey::WriteText(const char* sub, const char* name, const std::string& text)
{
    // Text is stored in code page 932 and handed over null-terminated, so it ends at the first
    // embedded null.
    return m_handle && m_store->SetString(m_handle, sub, name, qn::misc::Utf8ToCp932(text).c_str()) ==
                           qn::misc::kStoreOk;
}

bool ColorStoreKey::WriteBinary(const char* sub, const char* name, const std::vector<std::uint8_t>& bytes)
{
    return m_handle && m_store->SetBinary(m_handle, sub, name, bytes.data(),
                                          static_cast<std::uint32_t>(bytes.size())) == qn::misc::kStoreOk;
}

bool ColorStoreKey::DeleteSubKey(const char* sub)
{
    // A null or empty name is refused before the store is asked to delete a tree.
    return m_handle && sub && *sub && m_store->DeleteTree(m_handle, sub) == qn::misc::kStoreOk;
}

}  // namespace qn::color
