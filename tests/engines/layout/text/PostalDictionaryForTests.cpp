/*
 * Points place-name lookup at the folder containing the dictionary file whose path an environment
 * variable gives.
 */
#include <filesystem>

#include "TestSupport.h"
#include "TextTestSupport.h"
#include "postal/core/PlaceNames.h"

namespace texttest {

void UseFullPostalDictionary()
{
    const std::filesystem::path file = pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY");
    qn::postal::SetPlaceNameDictionaryFolder(file.parent_path());
}

}  // namespace texttest
