#pragma once
// The folders the user keeps for the file dialogs, newest first, up to a
// capacity the settings may change: whether the current folder may be added
// and the list it makes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "misc/core/KeyStore.h"

namespace filer {

// Below the user's maker key (not the machine's: keeping a folder must not
// need administrator rights): "FolderCount" and "Folder1", "Folder2", ...
constexpr char16_t kFolderHistoryKey[] = u"Common\\FileList";

constexpr int kDefaultFolderCapacity = 20;
// The menu has room for this many entries; later ones are not shown.
constexpr int kFolderHistoryMenuEntries = 20;

constexpr std::uint32_t kMsgNoFolderToKeep = 0x040102CB;
constexpr std::uint32_t kMsgFolderHistoryFull = 0x040102CC;
constexpr std::uint32_t kMsgKeepFolder = 0x040102CD;

// The capacity from the stored text: the default when missing, 0 for a
// text that is no number (nothing can be added then).
int FolderCapacity(const std::optional<std::u16string>& stored);
// 0 when the folder may be added (after the user agrees), else the message.
// A folder already kept still needs room: the list is full when it holds
// capacity entries.
std::uint32_t CheckFolderToKeep(std::u16string_view folder, std::size_t entries, int capacity);
// The folder first, then every older entry that names another folder
// (letters compared without case).
std::vector<std::u16string> WithFolderFirst(const std::vector<std::u16string>& entries, std::u16string_view folder);

// The stored list, newest first: read up to the first missing entry, at
// most limit entries.
std::vector<std::u16string> ReadFolderHistory(const qn::misc::IKeyStore& store, int limit);
int ReadFolderCapacity(const qn::misc::IKeyStore& store);
// Entries 1, 2, ... in order, stopping at the first write that fails; the
// capacity is not written.
bool WriteFolderHistory(qn::misc::IKeyStore& store, const std::vector<std::u16string>& entries);

}  // namespace filer
