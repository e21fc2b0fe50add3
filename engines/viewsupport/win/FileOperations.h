#pragma once
// The folder view's file operations on UTF-16 paths, long paths included.
// Every name that comes with a request is checked to stay inside its folder;
// nothing is replaced: an existing target is an error.
#include <windows.h>

#include <string>
#include <vector>

namespace qn::vda {

// Results beside the Win32 ones (HRESULT_FROM_WIN32).
constexpr HRESULT kInvalidName = HRESULT(0x800F0022);
constexpr HRESULT kAlreadyExists = HRESULT(0x80030050);
constexpr HRESULT kFolderMissing = HRESULT(0x800F0021);

HRESULT RenameItem(const std::wstring& path, const std::wstring& newName);
// To the recycle bin where the system has one and the path fits it; else
// (and for long paths) deleted for good.
HRESULT DeleteItems(const std::vector<std::wstring>& paths, bool toRecycleBin = true);
HRESULT CopyItems(const std::vector<std::wstring>& paths, const std::wstring& folder);
HRESULT MoveItems(const std::vector<std::wstring>& paths, const std::wstring& folder);
// "新しいフォルダー", or "新しいフォルダー (2)" ... when that exists; its path in created.
HRESULT CreateNewFolder(const std::wstring& folder, std::wstring& created);

// The parent folder and the last name of a path.
std::wstring ParentOf(const std::wstring& path);
std::wstring NameOf(const std::wstring& path);
std::wstring JoinName(const std::wstring& folder, const std::wstring& name);
// The \\?\ form of a path for the file functions.
std::wstring Extended(const std::wstring& path);

}  // namespace qn::vda
