#pragma once
// The data block the photo-sharing link sends with WM_COPYDATA: a marker
// string, then four 32-bit byte offsets (at 34, 38, 42 and 46) of four wide
// strings inside the same block.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

constexpr std::uint32_t kPhotoLinkDataId = 0xFFFF0001;
constexpr std::size_t kPhotoLinkMinSize = 58;

// The four strings, converted to code page 932; nullopt when the block is
// not the link's (size, identifier, marker) or an offset or string lies
// outside it.
std::optional<std::array<std::string, 4>> ParsePhotoLinkData(std::uint64_t id, std::span<const std::uint8_t> data);
