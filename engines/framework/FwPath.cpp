/*
 * Splits, compares and shortens paths, taking char strings at the interface and using wide strings
 * for the Windows calls. FwMakeFullPath and FwSamePath go through FullWide, which signals failure
 * with an empty string, and FwSamePath then runs both results through FwLongPathForm. The name and
 * shortening functions work on the text alone, cutting it at the offsets PartStarts returns.
 */
#include "framework/FwPath.h"

#include <string>
#include <vector>

namespace {

bool IsSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

// Byte offsets just after every separator (and after a drive colon), in order.
std::vector<int> PartStarts(const char* path) {
    std::vector<int> starts;
    for (int i = 0; path[i];) {
        int next = FwNextCharIndex(path, i);
        // A separator must be one byte long: a double-byte character moves next by 2 and is
        // skipped whole. For "C:\a\b.txt" the result is 2, 3, 5.
        if (next == i + 1 && (IsSeparator(path[i]) || path[i] == ':')) {
            starts.push_back(next);
        }
        i = next;
    }
    return starts;
}

std::wstring FullWide(const char* path) {
    std::wstring wide = CString(path).ToWide();
    // With a zero-sized buffer the call returns the size including the terminator, while the
    // second call returns the length without it. A second result not below needed means the path
    // grew in between, for example after a change of the current folder.
    DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return std::wstring();
    }
    std::wstring full(needed, L'\0');
    DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return std::wstring();
    }
    full.resize(length);
    return full;
}

}  // namespace

std::wstring FwLongPathForm(const std::wstring& path) {
    DWORD needed = ::GetLongPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0) {
        return path;  // does not exist: compare as written
    }
    std::wstring result(needed, L'\0');
    DWORD length = ::GetLongPathNameW(path.c_str(), result.data(), needed);
    if (length == 0 || length >= needed) {
        return path;
    }
    result.resize(length);
    return result;
}

BOOL FwMakeFullPath(CString& fullPath, const char* path) {
    if (!path || !*path) {
        return FALSE;
    }
    std::wstring full = FullWide(path);
    if (full.empty()) {
        return FALSE;
    }
    fullPath = full.c_str();
    return TRUE;
}

BOOL FwSamePath(const char* a, const char* b) {
    if (!a || !b) {
        return FALSE;
    }
    std::wstring fa = FullWide(a);
    std::wstring fb = FullWide(b);
    if (fa.empty() || fb.empty()) {
        return FALSE;
    }
    fa = FwLongPathForm(fa);
    fb = FwLongPathForm(fb);
    return ::CompareStringOrdinal(fa.c_str(), static_cast<int>(fa.size()), fb.c_str(), static_cast<int>(fb.size()),
                                  TRUE) == CSTR_EQUAL;
}

CString FwGetFileName(const char* path) {
    if (!path) {
        return CString();
    }
    std::vector<int> starts = PartStarts(path);
    return CString(path + (starts.empty() ? 0 : starts.back()));
}

CString FwGetFileTitle(const char* path) {
    CString name = FwGetFileName(path);
    // A dot at index 0 counts as part of the name, so ".cfg" stays whole, while "a.tar.gz" gives
    // "a.tar".
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

CString FwAbbreviatePath(const char* path, int maxLength, BOOL atLeastName) {
    CString full(path);
    if (full.GetLength() <= maxLength) {
        return full;
    }
    CString name = FwGetFileName(path);
    if (name.GetLength() > maxLength) {
        return atLeastName ? name : CString();
    }
    std::vector<int> starts = PartStarts(path);
    // The root: "C:\" or "\\server\share\"; nothing for a relative path.
    int rootEnd = 0;
    if (full.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\srv\pub\x" has the starts 1, 2, 6 and 10, so the fourth one ends the share.
        rootEnd = starts.size() > 3 ? starts[3] : 0;
    } else if (!starts.empty() && (path[starts[0] - 1] == ':' || starts[0] == 1)) {
        rootEnd = starts[0];
        if (starts.size() > 1 && starts[1] == rootEnd + 1) {
            rootEnd = starts[1];  // "C:\"
        }
    }
    CString root(path, rootEnd);
    // Keep as many trailing parts as fit after root + "...\".
    for (size_t i = 0; i < starts.size(); ++i) {
        if (starts[i] <= rootEnd) {
            continue;
        }
        // Starts run left to right, so the first fit keeps the most folders. For
        // "C:\one\two\c.txt" and maxLength 15, the tail "two\c.txt" gives 16 bytes and "c.txt"
        // gives 12, hence "C:\...\c.txt".
        CString tail(path + starts[i]);
        CString candidate = root + "...\\" + tail;
        if (candidate.GetLength() <= maxLength) {
            return candidate;
        }
    }
    CString candidate = "...\\" + name;
    if (candidate.GetLength() <= maxLength) {
        return candidate;
    }
    // No room for even the dots, but the name alone was found to fit above.
    return name;
}
