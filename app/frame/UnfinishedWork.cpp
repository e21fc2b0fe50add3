#include "app/frame/UnfinishedWork.h"

#include <algorithm>
#include <windows.h>

#include <filesystem>

#include "services/settings/ProfileStore.h"

namespace {

constexpr char kKey[] = "USER\\System\\Backup\\Unfinished";
// One list per kind, named as the documents' libraries are.
constexpr const char* kKinds[] = {"QN PostCardOmote", "QN PostCardUra", "QN Address"};
constexpr UnfinishedKind kAllKinds[] = {UnfinishedKind::FrontCard, UnfinishedKind::BackCard,
                                        UnfinishedKind::AddressBook};
// Paths are stored as UTF-16, each ended by a zero: names outside code page
// 932 (𠮷田) must come back whole.
constexpr std::uint32_t kMaxBytes = 64 * 1024;

const char* NameOf(UnfinishedKind kind) { return kKinds[static_cast<int>(kind)]; }

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Exists(const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

}  // namespace

std::vector<std::wstring> CUnfinishedWork::Stored(UnfinishedKind kind) const {
    std::vector<wchar_t> buffer(kMaxBytes / sizeof(wchar_t));
    const int got = m_store.GetBinary(kKey, NameOf(kind), buffer.data(), kMaxBytes);
    std::vector<std::wstring> paths;
    if (got <= 0)
        return paths;
    const std::size_t chars = std::min<std::size_t>(static_cast<std::size_t>(got) / sizeof(wchar_t), buffer.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < chars; ++i) {
        if (buffer[i] != L'\0')
            continue;
        if (i > start)
            paths.emplace_back(buffer.data() + start, i - start);
        start = i + 1;
    }
    return paths;
}

void CUnfinishedWork::Store(UnfinishedKind kind, const std::vector<std::wstring>& paths) {
    std::wstring block;
    for (const std::wstring& path : paths) {
        if (path.empty() || (block.size() + path.size() + 1) * sizeof(wchar_t) > kMaxBytes)
            continue;
        block += path;
        block += L'\0';
    }
    m_store.SetBinary(kKey, NameOf(kind), block.data(), static_cast<std::uint32_t>(block.size() * sizeof(wchar_t)));
}

void CUnfinishedWork::Add(UnfinishedKind kind, const std::wstring& backupPath) {
    if (backupPath.empty())
        return;
    std::vector<std::wstring> paths = Stored(kind);
    if (std::any_of(paths.begin(), paths.end(), [&](const std::wstring& p) { return SamePath(p, backupPath); }))
        return;
    paths.push_back(backupPath);
    Store(kind, paths);
}

std::vector<std::wstring> CUnfinishedWork::List(UnfinishedKind kind) const {
    std::vector<std::wstring> paths = Stored(kind);
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const std::wstring& p) { return !Exists(p); }),
                paths.end());
    return paths;
}

bool CUnfinishedWork::Any() const {
    return std::any_of(std::begin(kAllKinds), std::end(kAllKinds),
                       [this](UnfinishedKind kind) { return !List(kind).empty(); });
}

void CUnfinishedWork::Clear() { m_store.DeleteKey(kKey); }

void CUnfinishedWork::RemoveAll() {
    for (UnfinishedKind kind : kAllKinds) {
        for (const std::wstring& path : List(kind)) {
            std::error_code ec;
            std::filesystem::remove(std::filesystem::path(path), ec);
        }
    }
    Clear();
}

void CUnfinishedWork::Forget(UnfinishedKind kind, const std::wstring& backupPath) {
    std::vector<std::wstring> paths = Stored(kind);
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&](const std::wstring& p) { return SamePath(p, backupPath); }),
                paths.end());
    Store(kind, paths);
}
