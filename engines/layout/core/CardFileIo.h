#pragma once
// Reading and writing card files in the shared document container: class
// strings, the password check, atomic saves, backups of the previous file and
// automatic backups.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "layout/core/Document.h"
#include "layout/core/Engine.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx {

inline constexpr std::uint32_t kSaveTemplate = 0x01;
inline constexpr std::uint32_t kSaveKeepPrevious = 0x02;

enum class SaveKind { Save, SaveAs, SaveCopy };

// 0 front, 1 back for the classes this engine reads; -1 for anything else
// (older card generations and word-processor documents included).
int SideOfCardClass(std::u16string_view documentClass);
std::u16string CardClassFor(int side, bool isTemplate);

// The previous file's backup name: the first character after the last "."
// of the file name becomes "$" (a name without extension gets ".$").
std::u16string PreviousFileBackupName(std::u16string_view path);

// The load result (0 or kLoadFontsReplaced) or a failure code (>= 20); on
// failure the document is exactly as before.
std::uint32_t LoadCardFile(Engine& engine, Document& document, const PcxFileRequest& request, bool fromPackage);
// The thumbnail (PNG bytes, may be empty) goes into the file's "Thumb" stream.
std::uint32_t SaveCardFile(Document& document, const PcxFileRequest& request, std::uint32_t flags, SaveKind kind,
                           std::span<const std::uint8_t> thumbnail = {});
// Writes an automatic backup into the engine's backup folder.
std::uint32_t SaveAutomaticBackup(Engine& engine, Document& document);
// Removes the automatic backup of a document (after a save or at close).
void DropAutomaticBackup(Document& document);

}  // namespace qn::pcx
