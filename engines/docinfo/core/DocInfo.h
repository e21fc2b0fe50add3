#pragma once
// What the file dialogs, the password prompt and the sheet tabs ask of a card
// file without opening the card: its class, summary, thumbnail, information
// flag and protection, and the password check.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docinfo/core/DocInfoStream.h"
#include "viewsupport/core/DocContainer.h"

namespace qn::doc {

struct FileSummary {
    std::u16string documentClass;
    std::u16string title;
    std::u16string paperSize;
    vda::DocDate modified;
    std::int32_t revisionCount = 0;
    bool isProtected = false;
    bool hasThumbnail = false;  // false too while the file is protected
    DocInfoRecord info;         // defaults when the file has none (or is protected)
};

// Every document property the file dialogs' information list shows; a
// property the file does not carry stays empty. Readable without the
// password, as the summary is.
struct DocumentProperties {
    std::u16string documentClass;
    std::optional<std::u16string> title, author, keywords, lastEditor, company, currentEditor, paperSize;
    std::optional<vda::DocDate> created, modified, printed;
    std::optional<std::int32_t> revisionCount, pageCount;
    std::optional<std::int64_t> editTime;  // hundredths of a second
};
vda::ContainerError ReadDocumentProperties(const std::filesystem::path& path, DocumentProperties& out);

// Ok, or why the file cannot be read as one of our documents.
vda::ContainerError ReadFileSummary(const std::filesystem::path& path, FileSummary& out);

// The thumbnail's PNG bytes. A protected file gives its thumbnail only with
// its password (the preview would show what the password guards).
vda::ContainerError ReadThumbnail(const std::filesystem::path& path, std::u16string_view password,
                                  std::vector<std::uint8_t>& png);

// 0 not protected, 1 protected by the container's password, -1 not readable.
// The document information has no password of its own, so 2 never occurs.
int GetProtectionKind(const std::filesystem::path& path);

// 0 when the password opens the file (or the file has none); 1 refused;
// -1 when the file cannot be read. The check is the container's salted one.
int CheckDocInfoPassword(const std::filesystem::path& path, std::u16string_view password);

// The information flag: 0 shows the sheet's tab in angle brackets. A file
// without document information counts as an original (1).
int GetInfoFlag(const std::filesystem::path& path);

// One file type of a type group, for the file dialogs' filters.
struct DocumentType {
    std::u16string type;
    std::u16string description;
    std::u16string patterns;  // "*.pco"
    std::u16string extension;
};
std::vector<DocumentType> GetDocumentTypes(std::u16string_view group);

// True when the chosen file is the active card's own file.
bool MarksFile(std::u16string_view activeCardPath, std::u16string_view chosenPath);

}  // namespace qn::doc
