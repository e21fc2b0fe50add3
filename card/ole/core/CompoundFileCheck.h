#pragma once
// A check of the compound-file structure an embedded object is stored in,
// made before the system's storage code sees bytes from a card file: a
// damaged file with looping sector chains could otherwise keep it busy for
// minutes. Portable; reads nothing past the bytes.
#include <cstdint>
#include <span>

namespace card::ole {

// True when the header is sound and every sector chain (allocation and
// mini tables, directory, streams) ends inside the file without loops or
// sectors shared between chains, and the directory tree has no cycles.
bool IsSoundCompoundFile(std::span<const std::uint8_t> bytes);

// Makes every directory entry outside the tree of a sound file a clean free
// entry: the system's writer leaves them holding whatever memory it grew
// into, which must not go into a card file. Unsound bytes are left as they are.
void ClearUnusedDirectoryEntries(std::span<std::uint8_t> bytes);

} // namespace card::ole
