#pragma once
// The pictures used last on the message side: fifty file paths at most, the
// newest first, each kept once (paths compared as the file system does,
// without regard to case).
#include <string>
#include <vector>

class CRecentPictures {
public:
    static constexpr int kLimit = 50;

    CRecentPictures() = default;
    // Stored entries in order; the list ends at the first empty one.
    explicit CRecentPictures(const std::vector<std::wstring>& stored);

    int Count() const { return static_cast<int>(m_paths.size()); }
    const std::wstring& At(int index) const { return m_paths.at(static_cast<std::size_t>(index)); }
    const std::vector<std::wstring>& Paths() const { return m_paths; }
    // The path goes first; when it is listed already it moves there, else
    // the oldest drops out of a full list.
    void Add(const std::wstring& path);
    // False for an index outside the list.
    bool RemoveAt(int index);
    // Index of the path (any case), -1 when it is not listed.
    int Find(const std::wstring& path) const;

private:
    std::vector<std::wstring> m_paths;
};

// Whether two paths name the same file for the file system: case is folded
// for Latin, Greek and Cyrillic letters, full-width ones too; kana and kanji
// compare as they are.
bool SamePicturePath(const std::wstring& a, const std::wstring& b);
