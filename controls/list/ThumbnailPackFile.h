#pragma once
// The thumbnail pack beside a thumbnail file (THUMBS.PAK in its folder),
// for the thread that reads thumbnails (a grid's own thread, which shows one
// library at a time): the pack's directory is read on its first use and
// the file kept open, shared, so that each thumbnail costs one read; a pack
// whose size or time changed is opened again. A folder found without a
// pack is not asked again until another folder is: under Wine asking for a
// missing file searches the whole folder.
#include <windows.h>

#include <string>
#include <vector>

inline constexpr wchar_t kThumbnailPackName[] = L"THUMBS.PAK";

// The packed copy of the thumbnail file path into bytes, when its folder has
// a pack holding it and a box of longestBoxSide needs no more than the
// pack's pictures give; false otherwise.
bool ReadPackedThumbnail(const std::wstring& path, int longestBoxSide, std::vector<BYTE>& bytes);
// Lets go of this thread's pack: the next use opens it anew. A thread that
// read thumbnails calls it before it ends.
void ForgetThumbnailPack();
