#pragma once
// The places the folder combo offers when it opens: the special folders
// first, then the drives, with the chain of folders down to the one listed
// hung, indented, under its drive (or share).
#include <cstddef>
#include <string>
#include <vector>

namespace filer {

struct Place {
    std::u16string path;
    std::u16string name;
    int indent = 0;
};

struct PlaceList {
    std::vector<Place> places;
    std::size_t current = 0;  // the listed folder's entry; places.size() when none
};

// tops: special folders (path and name); roots: drive roots ("C:\").
// current: the folder listed, empty for none.
PlaceList BuildPlaceList(const std::vector<Place>& tops, const std::vector<std::u16string>& roots,
                         std::u16string_view current);

}  // namespace filer
