/*
 * Keeps the recent paths in one vector, newest first, where Add looks a path up without regard to
 * case before it inserts, so that a second spelling adds no entry.
 */
#include "card/message/picture/RecentPictures.h"

#include <algorithm>

namespace {

wchar_t FoldCase(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xFF21 && c <= 0xFF3A))  // ASCII, full width
        return static_cast<wchar_t>(c + 0x20);
    // 0xD7 is the multiplication sign and 0x3A2 is unassigned, so neither has a small letter.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))  // Latin-1, Greek, Cyrillic
        return static_cast<wchar_t>(c + 0x20);
    // These Cyrillic capitals stand 0x50 before their small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<wchar_t>(c + 0x50);
    return c;
}

}  // namespace

bool SamePicturePath(const std::wstring& a, const std::wstring& b) {
    // The lengths are compared first, because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return FoldCase(x) == FoldCase(y); });
}

CRecentPictures::CRecentPictures(const std::vector<std::wstring>& stored) {
    for (const std::wstring& path : stored) {
        if (path.empty() || Count() == kLimit)
            break;
        m_paths.push_back(path);
    }
}

int CRecentPictures::Find(const std::wstring& path) const {
    for (int i = 0; i < Count(); ++i)
        if (SamePicturePath(m_paths[static_cast<std::size_t>(i)], path))
            return i;
    return -1;
}

void CRecentPictures::Add(const std::wstring& path) {
    if (path.empty())
        return;
    const int at = Find(path);
    if (at >= 0) {
        // Only the entries up to the found one shift: A, B, C with C added becomes C, A, B. The
        // spelling stored earlier stays.
        std::rotate(m_paths.begin(), m_paths.begin() + at, m_paths.begin() + at + 1);
        return;
    }
    if (Count() == kLimit)
        m_paths.pop_back();
    m_paths.insert(m_paths.begin(), path);
}

bool CRecentPictures::RemoveAt(int index) {
    if (index < 0 || index >= Count())
        return false;
    m_paths.erase(m_paths.begin() + index);
    return true;
}
