/*
 * Turns directory entries into FilerItem records, sorts them and makes their column texts.
 * ListFolder reads one folder, has MakeItem build a record for an entry and sorts the result;
 * SearchFolders calls it for folder after folder and keeps what matches. Both take a FileTypeCache
 * from the caller, so that the shell is asked about an extension once and not for each file, and
 * both poll cancelled as they read. Texts for size and date are worked out only when
 * FilerItem::Text is called.
 */
#include "viewsupport/win/FolderListing.h"

#include <shellapi.h>

#include <algorithm>

#include "viewsupport/core/DocPath.h"
#include "viewsupport/core/FileSizeText.h"
#include "misc/win/WideText.h"

namespace qn::vda {
namespace {

using qn::misc::ToWide;
using qn::misc::AsU16;

// Report.TXT gives .txt and a.tar.gz gives .gz. A name without a dot, or whose only dot comes
// first, such as .profile, gives an empty key. Only A to Z are folded, independent of the locale.
std::wstring ExtensionKey(const std::wstring& name)
{
    const std::size_t dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos || dot == 0 ? std::wstring() : name.substr(dot);
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return ext;
}

std::wstring JoinChild(const std::wstring& folder, const std::wstring& name)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + name;
}

}  // namespace

// Folders share the key "\", which cannot clash with an extension: those keys are empty or begin
// with a dot.
const FileTypeCache::Entry& FileTypeCache::For(const std::wstring& name, bool folder)
{
    const std::wstring key = folder ? L"\\" : ExtensionKey(name);
    auto found = m_entries.find(key);
    if (found != m_entries.end())
        return found->second;
    Entry entry;
    SHFILEINFOW info{};
    // By attributes only: the shell answers for the extension without the file.
    const std::wstring probe = folder ? L"folder" : L"file" + key;
    if (SHGetFileInfoW(probe.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_TYPENAME)) {
        entry.image = info.iIcon;
        if (info.szTypeName[0])
            entry.typeName = std::make_shared<const std::wstring>(info.szTypeName);
    }
    // Used when the shell fails or gives no name. The dot is cut off: .xyz becomes "xyz ファイル".
    if (!entry.typeName)
        entry.typeName = std::make_shared<const std::wstring>(
            folder ? L"ファイル フォルダー" : (key.empty() ? L"ファイル" : key.substr(1) + L" ファイル"));
    return m_entries.emplace(key, std::move(entry)).first->second;
}

// localBias is in FILETIME units of 100 ns: nine hours ahead of UTC is 324,000,000,000. A negative
// bias works too, since the unsigned addition wraps around. Seconds are cut off, not rounded, and
// time 0 gives an empty text.
std::wstring FormatFileTime(std::uint64_t fileTime, std::int64_t localBias)
{
    const std::uint64_t shifted = fileTime + static_cast<std::uint64_t>(localBias);
    const FILETIME local{static_cast<DWORD>(shifted), static_cast<DWORD>(shifted >> 32)};
    SYSTEMTIME t{};
    if (fileTime == 0 || !FileTimeToSystemTime(&local, &t))
        return {};
    // By hand: the C library's formatting costs more than the rest of an entry.
    std::wstring text(L"0000/00/00 00:00");
    // Fills from the last digit backwards, which brings the leading zeros: put(5, 7, 2) writes 7
    // at place 6 and 0 at place 5.
    auto put = [&](std::size_t at, unsigned value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + std::size_t(i)] = static_cast<wchar_t>(L'0' + value % 10);
    };
    put(0, t.wYear, 4);
    put(5, t.wMonth, 2);
    put(8, t.wDay, 2);
    put(11, t.wHour, 2);
    put(14, t.wMinute, 2);
    return text;
}

// An item without a folder has only its name. For the up entry, folder is already the destination,
// so ".." is not appended.
std::wstring FilerItem::Path() const
{
    if (!folder)
        return name;
    return IsUp() ? *folder : JoinChild(*folder, name);
}

std::wstring FilerItem::Text(int columnId) const
{
    switch (columnId) {
    case kColumnName:
        return name;
    case kColumnSize:
        return IsFolder() ? std::wstring() : ToWide(FormatFileSize(size));
    case kColumnType:
        return typeName ? *typeName : std::wstring();
    case kColumnModified: {
        const FILETIME utc{static_cast<DWORD>(lastWrite), static_cast<DWORD>(lastWrite >> 32)};
        FILETIME local{};
        if (lastWrite == 0 || !FileTimeToLocalFileTime(&utc, &local))
            return {};
        // The bias is the difference between local and UTC time. Five hours behind UTC the
        // subtraction wraps, and the cast turns it into -180,000,000,000, which FormatFileTime
        // adds back.
        const std::uint64_t l = (std::uint64_t(local.dwHighDateTime) << 32) | local.dwLowDateTime;
        return FormatFileTime(lastWrite, std::int64_t(l - lastWrite));
    }
    default:
        return {};
    }
}

FilerItemPtr MakeItem(const std::shared_ptr<const std::wstring>& folder, const WIN32_FIND_DATAW& data,
                      FileTypeCache& types)
{
    auto item = std::make_shared<FilerItem>();
    item->attributes = data.dwFileAttributes;
    // Both halves are needed from 4 GB on: high 1 and low 0 make 4,294,967,296 bytes.
    item->size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    item->lastWrite = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    item->name = data.cFileName;
    // Shares the caller's string instead of copying the path into each item.
    item->folder = folder;
    const bool isFolder = item->IsFolder();
    item->kind = isFolder ? kItemFolder : kItemFile;
    const auto& type = types.For(item->Name(), isFolder);
    item->image = type.image;
    item->typeName = type.typeName;
    // A folder can be pasted into and a file opened, which gives 0x2133 for a folder and 0x6033
    // for a file.
    item->capabilities = kCanCopy | kCanCut | kCanRename | kCanDelete | kCanSendTo | (isFolder ? kIsPasteTarget : kCanOpen);
    item->completeness = 0x8000000 | 0x4000000;
    return item;
}

// Has no type name, size or time, so its other columns stay empty. Of the capabilities it gets
// kCanOpen alone, so it is not offered for copying, renaming or deletion.
FilerItemPtr MakeUpItem(const std::wstring& parent)
{
    auto item = std::make_shared<FilerItem>();
    item->kind = kItemUp;
    item->attributes = FILE_ATTRIBUTE_DIRECTORY;
    item->name = L"..";
    item->folder = std::make_shared<const std::wstring>(parent);
    FileTypeCache types;
    item->image = types.For(L"", true).image;
    item->capabilities = kCanOpen;
    return item;
}

namespace {

// CompareStringOrdinal answers 1, 2 or 3 for less, equal and greater; taking off CSTR_EQUAL (2)
// gives -1, 0 or 1.
int CompareNoCase(const std::wstring& x, const std::wstring& y)
{
    return CompareStringOrdinal(x.c_str(), int(x.size()), y.c_str(), int(y.size()), TRUE) - CSTR_EQUAL;
}

// Compares instead of subtracting, because sizes and times are unsigned 64-bit numbers and 1 - 2
// would wrap to a huge value.
template <class T>
int Compare(T x, T y)
{
    return x < y ? -1 : y < x ? 1 : 0;
}

// The name column falls to the default 0, and SortItems then decides by name.
int CompareBy(const FilerItem& a, const FilerItem& b, int columnId)
{
    switch (columnId) {
    case kColumnSize:
        return Compare(a.size, b.size);
    case kColumnType:
        return CompareNoCase(a.typeName ? *a.typeName : std::wstring(), b.typeName ? *b.typeName : std::wstring());
    case kColumnModified:
        return Compare(a.lastWrite, b.lastWrite);
    default:
        return 0;
    }
}

}  // namespace

// Folders come before files in both directions, and an up entry at the front keeps its place. With
// foldersByName the folders stay in ascending order even when descending is set: by size this
// gives folders A, B, then files of 300 and 20 bytes. The comparison must answer false for equal
// items, two gaps included, as std::stable_sort requires.
void SortItems(std::vector<FilerItemPtr>& items, int columnId, bool descending, bool foldersByName)
{
    const auto first = items.begin() + (!items.empty() && items.front() && items.front()->IsUp() ? 1 : 0);
    std::stable_sort(first, items.end(), [&](const FilerItemPtr& a, const FilerItemPtr& b) {
        if (!a || !b)
            return a && !b;  // a gap left by a listing under way goes last
        if (a->IsFolder() != b->IsFolder())
            return a->IsFolder();
        if (foldersByName && a->IsFolder())
            return CompareNoCase(a->Name(), b->Name()) < 0;
        int c = CompareBy(*a, *b, columnId);
        // Equal values are ordered by name, and descending reverses this order too.
        if (c == 0)
            c = CompareNoCase(a->Name(), b->Name());
        return descending ? c > 0 : c < 0;
    });
}

// Appends to items, which may already hold the up entry. They are sorted only when the reading
// completes; a cancelled or failed listing leaves the entries read so far unsorted.
ListingResult ListFolder(const std::wstring& folder, const std::function<bool()>& cancelled, FileTypeCache& types,
                         std::vector<FilerItemPtr>& items)
{
    const std::wstring pattern = ToWide(ToExtendedPath(AsU16(JoinChild(folder, L"*"))));
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    // A folder normally yields at least ".", but an empty drive root matches nothing and is still
    // a good listing.
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? ListingResult::Done : ListingResult::FolderMissing;
    const auto shared = std::make_shared<const std::wstring>(folder);
    ListingResult result = ListingResult::Done;
    do {
        if (cancelled()) {
            result = ListingResult::Cancelled;
            break;
        }
        // In a do-while loop, continue goes to the condition, so FindNextFileW still moves on.
        if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0)
            continue;
        items.push_back(MakeItem(shared, data, types));
    } while (FindNextFileW(find, &data));
    // Only FindNextFileW can have ended the loop here, and ERROR_NO_MORE_FILES is its normal end.
    // The error is read before FindClose, which may overwrite it.
    if (result == ListingResult::Done && GetLastError() != ERROR_NO_MORE_FILES)
        result = ListingResult::FolderMissing;
    FindClose(find);
    if (result == ListingResult::Done)
        SortItems(items);
    return result;
}

// Walks depth first with its own stack, not by recursion. Matches are collected apart, then sorted
// as one list over all folders and appended to items, also after a cancellation, so that the
// caller can still show them.
ListingResult SearchFolders(const std::wstring& folder, bool subfolders,
                            const std::function<bool(const FilerItem&)>& match, const std::function<bool()>& cancelled,
                            FileTypeCache& types, std::vector<FilerItemPtr>& items)
{
    std::vector<FilerItemPtr> found;
    std::vector<std::wstring> pending{folder};
    ListingResult result = ListingResult::Done;
    for (bool top = true; !pending.empty() && result == ListingResult::Done; top = false) {
        const std::wstring current = std::move(pending.back());
        pending.pop_back();
        std::vector<FilerItemPtr> entries;
        result = ListFolder(current, cancelled, types, entries);
        // Only the starting folder may fail the search as missing. One below it is skipped, along
        // with what was read of it.
        if (result == ListingResult::FolderMissing && !top) {
            result = ListingResult::Done;  // a folder below that cannot be read
            continue;
        }
        // Walked last to first so that the first subfolder is searched next.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const FilerItem& entry = **it;
            // Links are left out, so that a link back to a parent cannot make the walk endless.
            // For subfolders A and B, B is pushed first and A is taken next, with its own
            // subfolders before B.
            if (subfolders && entry.IsFolder() && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                pending.push_back(entry.Path());
        }
        // Also runs for the folder in which the search was cancelled, so matches among its entries
        // read so far count. Folders are offered to match as well as files.
        for (const FilerItemPtr& entry : entries)
            if (match(*entry))
                found.push_back(entry);
    }
    SortItems(found);
    items.insert(items.end(), found.begin(), found.end());
    return result;
}

}  // namespace qn::vda
