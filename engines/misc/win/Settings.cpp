/*
 * Offers the process's settings as plain functions over one shared SettingsStore, which works on
 * two registry key stores, one for the user and one for the machine. Each call fetches the store
 * through ProcessSettingsStore, adds the hive where the store's method takes one, and returns the
 * answer unchanged. An opened store's handle goes into the function that opens a key, and the
 * matching close function takes handles back. Setting and deleting through a handle exist for the
 * user side alone; WriteMakerString writes to either hive by path.
 */
#include "misc/win/Settings.h"

#include "misc/win/RegistryKeyStore.h"

namespace qn::misc {

SettingsStore& ProcessSettingsStore()
{
    // All three are built on the first call. The key stores come before the SettingsStore that is
    // given them, and as statics are destroyed in reverse order they also outlast it.
    static RegistryKeyStore user(HKEY_CURRENT_USER, L"Software\\Corvanta");
    static RegistryKeyStore machine(HKEY_LOCAL_MACHINE, L"Software\\Corvanta");
    static SettingsStore store(user, machine);
    return store;
}

std::uint32_t OpenUserStore(const char* name, std::uint32_t flags)
{
    return ProcessSettingsStore().OpenStore(Hive::User, name, flags);
}

std::uint32_t OpenUserKey(std::uint32_t store, const char* keyPath)
{
    return ProcessSettingsStore().OpenKey(Hive::User, store, keyPath);
}

void CloseUser(std::uint32_t handle) { ProcessSettingsStore().Close(Hive::User, handle); }

int GetUserString(std::uint32_t h, const char* keyPath, const char* name, char* buf, std::uint32_t* size)
{
    return ProcessSettingsStore().GetString(Hive::User, h, keyPath, name, buf, size);
}

int GetUserBinary(std::uint32_t h, const char* keyPath, const char* name, void* buf, std::uint32_t* size)
{
    return ProcessSettingsStore().GetBinary(Hive::User, h, keyPath, name, buf, size);
}

int GetUserInt(std::uint32_t h, const char* keyPath, const char* name, std::int32_t* out)
{
    return ProcessSettingsStore().GetInt(Hive::User, h, keyPath, name, out);
}

int SetUserString(std::uint32_t h, const char* keyPath, const char* name, const char* text)
{
    // The store's set and delete methods take no hive, unlike its get methods, so the handle
    // passed must come from the user functions.
    return ProcessSettingsStore().SetString(h, keyPath, name, text);
}

int SetUserBinary(std::uint32_t h, const char* keyPath, const char* name, const void* data, std::uint32_t len)
{
    return ProcessSettingsStore().SetBinary(h, keyPath, name, data, len);
}

int SetUserInt(std::uint32_t h, const char* keyPath, const char* name, std::int32_t value)
{
    return ProcessSettingsStore().SetInt(h, keyPath, name, value);
}

int DeleteUserTree(std::uint32_t h, const char* keyPath) { return ProcessSettingsStore().DeleteTree(h, keyPath); }

int EnumUserSubKey(std::uint32_t h, std::uint32_t index, char* buf, std::uint32_t* size)
{
    return ProcessSettingsStore().EnumSubKey(Hive::User, h, index, buf, size);
}

// Machine stores are opened with a flag word of 0; the caller has no say in it, as it has in
// OpenUserStore.
std::uint32_t OpenMachineStore(const char* name) { return ProcessSettingsStore().OpenStore(Hive::Machine, name, 0); }

void CloseMachine(std::uint32_t handle) { ProcessSettingsStore().Close(Hive::Machine, handle); }

std::uint32_t OpenMachineKey(std::uint32_t store, const char* keyPath)
{
    return ProcessSettingsStore().OpenKey(Hive::Machine, store, keyPath);
}

int GetMachineString(std::uint32_t h, const char* keyPath, const char* name, char* buf, std::uint32_t* size)
{
    return ProcessSettingsStore().GetString(Hive::Machine, h, keyPath, name, buf, size);
}

int GetMachineBinary(std::uint32_t h, const char* keyPath, const char* name, void* buf, std::uint32_t* size)
{
    return ProcessSettingsStore().GetBinary(Hive::Machine, h, keyPath, name, buf, size);
}

int GetMachineInt(std::uint32_t h, const char* keyPath, const char* name, std::int32_t* out)
{
    return ProcessSettingsStore().GetInt(Hive::Machine, h, keyPath, name, out);
}

int EnumMachineSubKey(std::uint32_t h, std::uint32_t index, char* buf, std::uint32_t* size)
{
    return ProcessSettingsStore().EnumSubKey(Hive::Machine, h, index, buf, size);
}

int WriteMakerString(HKEY hive, const char* keyPath, const char* name, const char* text)
{
    // Turns the registry's predefined handle into the store's own hive value. A key the caller
    // opened itself matches neither constant and gets kStoreBadArgument before the store is
    // touched.
    if (hive == HKEY_CURRENT_USER)
        return ProcessSettingsStore().WriteMakerString(Hive::User, keyPath, name, text);
    if (hive == HKEY_LOCAL_MACHINE)
        return ProcessSettingsStore().WriteMakerString(Hive::Machine, keyPath, name, text);
    return kStoreBadArgument;
}

}  // namespace qn::misc
