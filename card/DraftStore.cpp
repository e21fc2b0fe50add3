/*
 * Keeps each unfinished card as a folder under one root, with a header file beside the copies it
 * names. The header file is what makes a folder count: listing and reading both go through Exists.
 * Names from callers pass IsUsableName before they are joined to the root, so that they stay a
 * single path component. Listing also creates the root and first takes in a card left in the older
 * place beside it, so even a query such as AnyDraftExists can change the disk.
 */
#include "card/DraftStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/content/FileHelpers.h"
#include "viewsupport/core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kRootName[] = L"書きかけ";
constexpr wchar_t kLegacyDraftName[] = L"2000書きかけ";
// A header of 1048576 bytes is still read, one byte more is not.
constexpr std::uintmax_t kMaxHeaderBytes = 1 << 20;

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// Empty when no work folder can be had, so the caller must test the result.
std::optional<CDraftStore> CDraftStore::ForUser() {
    std::wstring work;
    if (!GetTempFileBase(work))
        return std::nullopt;
    return CDraftStore((fs::path(work) / kRootName).wstring());
}

bool CDraftStore::IsUsableName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L".." || name.size() > 200)
        return false;
    // Characters that would make the name a path, or no file name at all.
    if (name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos)
        return false;
    if (std::any_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x20; }))
        return false;
    // Windows drops trailing dots and spaces from names, so two names could otherwise mean one
    // folder.
    return name.back() != L'.' && name.back() != L' ' && name.front() != L' ';
}

std::wstring CDraftStore::GetDraftFolder(const std::wstring& name, bool create) const {
    if (!IsUsableName(name))
        return {};
    const fs::path folder = fs::path(m_root) / name;
    std::error_code ec;
    if (create)
        fs::create_directories(folder, ec);
    if (!IsFolder(folder))
        return {};
    // The trailing backslash is part of the result: callers append a file name directly.
    return folder.wstring() + L"\\";
}

bool CDraftStore::Exists(const std::wstring& name) const {
    return IsUsableName(name) && IsFile(fs::path(m_root) / name / kHeaderName);
}

bool CDraftStore::AnyDraftExists() const { return !List().drafts.empty(); }

std::wstring CDraftStore::MigrateLegacyDraft() const {
    const fs::path work = fs::path(m_root).parent_path();
    const fs::path legacyHeader = work / kHeaderName;
    if (!IsFile(legacyHeader))
        return {};
    std::error_code ec;
    std::optional<CDraftHeader> header;
    // A header that is too big or cannot be parsed is still moved, without copies, and List then
    // names the card as damaged.
    if (fs::file_size(legacyHeader, ec) <= kMaxHeaderBytes && !ec) {
        std::ifstream in(legacyHeader, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        header = CDraftHeader::Parse(bytes);
    }
    std::wstring name = kLegacyDraftName;
    for (int n = 1; IsFolder(fs::path(m_root) / name) && n < 1000; ++n)
        name = kLegacyDraftName + std::to_wstring(n);
    const std::wstring folder = GetDraftFolder(name, true);
    if (folder.empty())
        return {};
    // The old header's copies lay beside it; its sheets' own files stay where they are.
    std::vector<fs::path> moved;
    if (header)
        for (int side : {0, 1})
            for (const CDraftSheetEntry& entry : header->Side(side))
                if (entry.IsInFolder() && IsFile(work / fs::path(entry.dataPath).filename()))
                    moved.push_back(fs::path(entry.dataPath).filename());
    moved.push_back(kHeaderName);
    // All files are copied before the first is deleted, so a failed copy leaves the old place
    // complete and only the new folder is removed.
    for (const fs::path& file : moved) {
        if (!::CopyFileW((work / file).c_str(), (fs::path(folder) / file).c_str(), TRUE)) {
            DeleteDraft(name);
            return {};
        }
    }
    for (const fs::path& file : moved)
        ::DeleteFileW((work / file).c_str());
    return name;
}

DraftList CDraftStore::List() const {
    DraftList list;
    std::error_code ec;
    fs::create_directories(m_root, ec);
    // Before the walk, so that a card taken in now is listed as well.
    MigrateLegacyDraft();
    for (fs::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::wstring name = it->path().filename().wstring();
        // A folder without a header file is passed over, not reported as damaged.
        if (name.empty() || name[0] == L'.' || !it->is_directory(ec) || !Exists(name))
            continue;
        const std::optional<CDraftHeader> header = ReadHeader(name);
        if (!header) {
            list.damaged.push_back(name);
            continue;
        }
        DraftListing listing{name, header->addressBook, header->compulsory != 0, header->locked != 0, {}};
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const std::wstring file = (it->path() / kHeaderName).wstring();
        // The time stays zero when it cannot be read; the card is listed all the same.
        if (::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
            listing.written = data.ftLastWriteTime;
        list.drafts.push_back(std::move(listing));
    }
    std::sort(list.drafts.begin(), list.drafts.end(),
              [](const DraftListing& a, const DraftListing& b) { return a.name < b.name; });
    std::sort(list.damaged.begin(), list.damaged.end());
    return list;
}

std::optional<CDraftHeader> CDraftStore::ReadHeader(const std::wstring& name) const {
    if (!Exists(name))
        return std::nullopt;
    const fs::path file = fs::path(m_root) / name / kHeaderName;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxHeaderBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        return std::nullopt;
    return CDraftHeader::Parse(bytes);
}

// Makes the folder when needed. SaveDraftSheets calls this last and deletes the earlier copies
// only when it returns true.
bool CDraftStore::WriteHeader(const std::wstring& name, const CDraftHeader& header) const {
    const std::wstring folder = GetDraftFolder(name, true);
    if (folder.empty())
        return false;
    const std::vector<std::uint8_t> bytes = header.Serialize();
    return qn::vda::WriteFileAtomically(fs::path(folder) / kHeaderName, bytes) == qn::vda::ContainerError::Ok;
}

// Returns a path only and creates nothing, so the file must be written before the next call. When
// PTTMP0 to PTTMP2 belong to the earlier card, the new copies begin at PTTMP3; once the old ones
// are deleted, the next saving starts at 0 again. Empty when the folder is missing or all
// kMaxTempFiles names are taken.
std::wstring CDraftStore::MakeDraftTempName(const std::wstring& name) const {
    const std::wstring folder = GetDraftFolder(name, false);
    if (folder.empty())
        return {};
    for (int n = 0; n < kMaxTempFiles; ++n) {
        std::wstring path = folder + L"PTTMP" + std::to_wstring(n) + L".JYT";
        if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            return path;
    }
    return {};
}

// Goes one level deep: a subfolder stays and makes the removal fail. A folder that is already
// missing counts as deleted, and so does one that is gone by the final check.
bool CDraftStore::DeleteDraft(const std::wstring& name) const {
    if (!IsUsableName(name))
        return false;
    const fs::path folder = fs::path(m_root) / name;
    if (!IsFolder(folder))
        return true;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            ::DeleteFileW(it->path().c_str());
    return ::RemoveDirectoryW(folder.c_str()) != 0 || !IsFolder(folder);
}
