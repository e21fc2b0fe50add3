#pragma once
// A picture kept with the card: the original file bytes and how it is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qn::pcx {

struct Picture {
    std::vector<std::uint8_t> bytes;
    std::u16string sourceName;   // the file it was read from
    std::u16string serverFile;   // the work copy it is bound to
    std::int32_t rotation = 0;   // degrees, clockwise
    std::int32_t mirror = 0;     // 0 none, 1 left-right, 2 up-down
    std::int32_t viewport[4] = {0, 0, 0, 0};
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Equal when both are absent or both hold equal pictures.
bool SamePicture(const std::shared_ptr<const Picture>& a, const std::shared_ptr<const Picture>& b);

}  // namespace qn::pcx
