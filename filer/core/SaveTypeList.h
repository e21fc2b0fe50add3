#pragma once
// The types a save dialog offers for a document kind, from the registry of
// document classes.
#include <string>
#include <string_view>
#include <vector>

namespace filer {

struct SaveTypeEntry {
    std::u16string name;       // "うらファイル"
    std::u16string patterns;   // "*.pcu"
    std::u16string extension;  // added to a name typed without one: "pcu"
    std::u16string typeId;     // the class written: "PostCardV3.0Ura"
};

// In the registry's order; empty for a kind it does not know.
std::vector<SaveTypeEntry> BuildSaveTypeList(std::u16string_view kind);

}  // namespace filer
