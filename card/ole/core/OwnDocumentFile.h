#pragma once
// Whether a file is one of this program's own card or address-book
// documents, which cannot be embedded in a card as another program's object.
#include <filesystem>
#include <string_view>

namespace card::ole {

// The document class names one of our own documents.
bool IsOwnDocumentClass(std::u16string_view documentClass);
// The file opens as a shared document container of our own class; a file
// that cannot be opened counts as not ours.
bool IsOwnDocumentFile(const std::filesystem::path& path);

} // namespace card::ole
