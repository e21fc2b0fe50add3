#pragma once
// Place names as the postal dictionary knows them, for the engines that must
// keep a name whole (the card's address layout) or leave it as it is written
// (the address book's character-kind conversion): where the prefecture,
// county, municipality, ward and town an address starts with begin and end,
// whatever characters (郡, 町, 市, 村, の, numerals) the names hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace qn::postal {

class CZipLookup;

enum class PlaceNameKind : std::uint8_t {
    Prefecture,    // 東京都, 北海道
    County,        // 佐波郡: the county of a town or village, when it is written
    Municipality,  // a city, a county's town or village, a Tokyo ward: 大和郡山市, 玉村町, 千代田区
    Ward,          // a ward of a designated city: 若林区
    Town,          // the town or 大字 (北郡山町, 大字下新田, 六番); a Kyoto street before its town goes with it
    SubArea,       // what the dictionary lists under the town (a 字, a building)
};

struct PlaceName {
    std::size_t begin = 0;  // into the address as written
    std::size_t end = 0;
    PlaceNameKind kind = PlaceNameKind::Town;
    bool operator==(const PlaceName&) const = default;
};

// The place names the address starts with, in order; empty when the
// dictionary knows no municipality there (a prefecture alone is given as
// such). A municipality may be written without its prefecture or county, and
// a designated city's ward without its city when one of the cities with that
// ward has the town that follows ("緑区三室"). A postal code written in front
// is skipped; blanks between names belong to no name; 大字 and 字 go with the
// town they stand before.
std::vector<PlaceName> PlaceNamesOfAddress(const CZipLookup& lookup, std::u16string_view address);

// The dictionary such questions go to: read once from <folder>/zipdic.bin,
// on the first question after the folder is set, and kept until the folder
// changes (a lookup handed out before is then gone: set the folder at start).
// Without a folder, or when the file cannot be read, the dictionary the
// program holds open (CZipLibrary) answers while it is open; else nothing.
void SetPlaceNameDictionaryFolder(const std::filesystem::path& folder);
bool HasPlaceNameDictionaryFolder();
const CZipLookup* PlaceNameDictionary();

}  // namespace qn::postal
