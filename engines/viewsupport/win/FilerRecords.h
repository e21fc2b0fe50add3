#pragma once
// The records the folder view reports to its owner. A record is shared,
// never changed once reported: an update reports a new record.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qn::vda {

// Column ids of the item texts.
enum FilerColumnId : int { kColumnName = 1, kColumnSize = 2, kColumnType = 3, kColumnModified = 4, kColumnCount = 5 };

// Capability bits of an item or folder.
enum FilerCapability : std::uint32_t {
    kCanCopy = 0x1,
    kCanCut = 0x2,
    kCanRename = 0x10,
    kCanDelete = 0x20,
    kIsPasteTarget = 0x100,
    kCanSendTo = 0x2000,
    kCanOpen = 0x4000,
};

enum FilerItemKind : std::uint32_t { kItemFile = 0, kItemFolder = 1, kItemUp = 15 };

struct FilerItem {
    std::uint32_t completeness = 0;
    std::uint32_t changeMask = 0;
    std::uint32_t capabilities = 0;
    int image = -1;
    std::uint32_t state = 0;  // overlay bits, mask 0xF00
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;  // FILETIME as one number
    std::uint32_t kind = kItemFile;
    std::wstring name;
    // Shared by every item of a listing, so that an entry costs two allocations.
    std::shared_ptr<const std::wstring> folder;    // the up entry: the folder it leads to
    std::shared_ptr<const std::wstring> typeName;

    const std::wstring& Name() const { return name; }
    // The item's full path (the up entry's: its folder's parent).
    std::wstring Path() const;
    // The text of a column; the details are made when shown, not when listed.
    std::wstring Text(int columnId) const;
    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsUp() const { return kind == kItemUp; }
};
using FilerItemPtr = std::shared_ptr<const FilerItem>;

// Which fields of a status report are valid.
enum FilerStatusValid : std::uint32_t {
    kStatusBusy = 0x1,
    kStatusFolderName = 0x2,
    kStatusText = 0x4,
    kStatusState = 0x8,
    kStatusRearrange = 0x10,
};

// State bits S of the folder view.
enum FilerStateBit : std::uint32_t {
    kStateIdle = 1u << 0,
    kStateCanGoUp = 1u << 3,
    kStateCanPaste = 1u << 7,
    kStateWritable = 1u << 9,
    kStateNoNewFolder = 1u << 10,
    kStateStoreEmpty = 1u << 13,
    kStateFolderMissing = 1u << 19,
};

struct FilerStatus {
    std::uint32_t valid = 0;
    bool busy = false;
    std::wstring folderName;
    std::wstring text;
    std::uint32_t state = 0;
};

// Operation kinds reported when a file operation of the view ends.
// How the owner shows a listing (FilerView::SetViewMode). Modes 3 and 4 put
// the list beside a pane that follows its focused item.
enum FilerViewMode : std::uint32_t {
    kViewList = 1, kViewDetails = 2, kViewBesideViewer = 3, kViewDocInfoList = 4, kViewModeMask = 0xF,
    kTreeHidden = 0x10, kTreeShown = 0x20, kTreeMask = 0xF0,
};

enum class FilerOperation : std::uint32_t { Rename = 20, Delete = 11, Copy = 8, Move = 7, NewFolder = 12 };

}  // namespace qn::vda
