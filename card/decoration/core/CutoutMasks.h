#pragma once
// The cutout masks the cutout page offers: the metafiles of the library
// folder, those of the known shapes first under their names and in their
// order, then any other under its file name.
#include <string>
#include <vector>

namespace decoration {

struct MaskEntry {
    std::wstring name;  // shown in the list
    std::wstring file;  // the file's name in the folder
};

// files: the names of the folder's "*.wmf" files, in any order.
std::vector<MaskEntry> OrderMasks(const std::vector<std::wstring>& files);

}  // namespace decoration
