#pragma once
// The document-password test of the file commands: a document's version
// marker and whether a typed password opens it. The container keeps only a
// salted check of the password, never the password itself.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "viewsupport/core/DocContainer.h"

namespace filer {

inline constexpr std::uint32_t kDocPasswordMatch = 0;
inline constexpr std::uint32_t kDocPasswordMismatch = 0xFFFF;
inline constexpr std::uint32_t kDocPasswordUnreadable = 1;

// Opens the document for the test; false when it is not one of ours.
bool OpenDocStream(qn::vda::ContainerReader& reader, const std::filesystem::path& path);
// 2 or 3 from the document's version marker, -1 for anything else.
int ReadDocVersion(const qn::vda::ContainerReader& reader);
// Without strict an empty typed text matches at once. Strict with an empty
// text matches only a document without a password; a document without one
// never matches a text that is not empty.
std::uint32_t CheckDocPassword(qn::vda::ContainerReader& reader, std::u16string_view typed, bool strict);

}  // namespace filer
