#include "viewsupport/win/FolderListing.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>

#include "viewsupport/core/DocPath.h"
#include "viewsupport/core/FileSizeText.h"

namespace qn::vda {
namespace {

std::u16string_view U16(const std::wstring& s) { return {reinterpret_cast<const char16_t*>(s.data()), s.size()}; }
std::wstring W(const std::u16string& s) { return {reinterpret_cast<const wchar_t*>(s.data()), s.size()}; }

std::wstring ExtensionKey(const std::wstring& name)
{
    const std::size_t dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos || dot == 0 ? std::wstring() : name.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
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
        entry.typeName = info.szTypeName;
    }
    if (entry.typeName.empty())
        entry.typeName = folder ? L"ファイル フォルダー" : (key.empty() ? L"ファイル" : key.substr(1) + L" ファイル");
    return m_entries.emplace(key, std::move(entry)).first->second;
}

std::wstring FormatFileTime(std::uint64_t fileTime)
{
    FILETIME utc{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
    FILETIME local{};
    SYSTEMTIME t{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t))
        return {};
    wchar_t text[32];
    swprintf(text, 32, L"%04u/%02u/%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return text;
}

FilerItemPtr MakeItem(const std::wstring& folder, const WIN32_FIND_DATAW& data, FileTypeCache& types)
{
    auto item = std::make_shared<FilerItem>();
    item->attributes = data.dwFileAttributes;
    item->size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    item->lastWrite = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    item->texts[kColumnName] = data.cFileName;
    item->secondName = JoinChild(folder, data.cFileName);
    const bool isFolder = item->IsFolder();
    item->kind = isFolder ? kItemFolder : kItemFile;
    const auto& type = types.For(item->Name(), isFolder);
    item->image = type.image;
    item->texts[kColumnType] = type.typeName;
    item->texts[kColumnSize] = isFolder ? std::wstring() : W(FormatFileSize(item->size));
    item->texts[kColumnModified] = FormatFileTime(item->lastWrite);
    item->capabilities = kCanCopy | kCanCut | kCanRename | kCanDelete | kCanSendTo | (isFolder ? kIsPasteTarget : kCanOpen);
    item->completeness = 0x8000000 | 0x4000000;
    return item;
}

FilerItemPtr MakeUpItem(const std::wstring& parent)
{
    auto item = std::make_shared<FilerItem>();
    item->kind = kItemUp;
    item->attributes = FILE_ATTRIBUTE_DIRECTORY;
    item->texts[kColumnName] = L"..";
    item->secondName = parent;
    FileTypeCache types;
    item->image = types.For(L"", true).image;
    item->capabilities = kCanOpen;
    return item;
}

void SortItems(std::vector<FilerItemPtr>& items)
{
    const auto first = items.begin() + (!items.empty() && items.front()->IsUp() ? 1 : 0);
    std::stable_sort(first, items.end(), [](const FilerItemPtr& a, const FilerItemPtr& b) {
        if (a->IsFolder() != b->IsFolder())
            return a->IsFolder();
        const auto& x = a->Name();
        const auto& y = b->Name();
        return CompareStringOrdinal(x.c_str(), int(x.size()), y.c_str(), int(y.size()), TRUE) == CSTR_LESS_THAN;
    });
}

ListingResult ListFolder(const std::wstring& folder, const std::function<bool()>& cancelled, FileTypeCache& types,
                         std::vector<FilerItemPtr>& items)
{
    const std::wstring pattern = W(ToExtendedPath(U16(JoinChild(folder, L"*"))));
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? ListingResult::Done : ListingResult::FolderMissing;
    ListingResult result = ListingResult::Done;
    do {
        if (cancelled()) {
            result = ListingResult::Cancelled;
            break;
        }
        if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0)
            continue;
        items.push_back(MakeItem(folder, data, types));
    } while (FindNextFileW(find, &data));
    if (result == ListingResult::Done && GetLastError() != ERROR_NO_MORE_FILES)
        result = ListingResult::FolderMissing;
    FindClose(find);
    if (result == ListingResult::Done)
        SortItems(items);
    return result;
}

}  // namespace qn::vda
