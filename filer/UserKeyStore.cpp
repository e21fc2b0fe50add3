#include "filer/UserKeyStore.h"

#include "misc/win/RegistryKeyStore.h"

namespace filer {

qn::misc::IKeyStore& UserKeyStore()
{
    // The same root as the settings store's user stores.
    static qn::misc::RegistryKeyStore store(HKEY_CURRENT_USER, L"Software\\Corvanta");
    return store;
}

}  // namespace filer
