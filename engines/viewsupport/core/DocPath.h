#pragma once
// Path services on text: kind, split, join, parent, normalise, classify and
// the top-level test. Windows path rules (either slash, drive letters, UNC
// "\\server\share" roots) applied to plain strings, so they run anywhere.
#include <functional>
#include <string>
#include <string_view>

namespace qn::vda {

enum class PathKind : int {
    Unknown = 0,
    LocalDisk = 1,
    Removable = 2,
    CdRom = 3,
    Network = 5,
    Url = 6,
};

// The kind of a drive letter ('A'..'Z'), supplied by the platform layer.
using DriveKindFn = std::function<PathKind(char16_t drive)>;

// URL: a scheme of two or more letters followed by "://". Network: a UNC path.
// Drive paths: what driveKind answers (Unknown without one). Anything else:
// Unknown.
PathKind GetPathKind(std::u16string_view path, const DriveKindFn& driveKind = {});

// The four parts of a path; drive + folder + fileName is the whole path.
struct PathParts {
    std::u16string drive;      // "C:", "\\server\share" or "http://host"; empty for others
    std::u16string folder;     // "\docs\" (with its trailing separator)
    std::u16string fileName;   // "card.pco"
    std::u16string extension;  // "pco" (no dot; empty without one)
};
PathParts SplitPath(std::u16string_view path);
// The file name without its dot and extension.
std::u16string PathTitle(const PathParts& parts);
// drive + folder + title.
std::u16string PathWithoutExtension(std::u16string_view path);

bool IsUrl(std::u16string_view path);
bool IsSeparator(char16_t c);
// A path that names a place from its start: a drive with a separator, a UNC
// path or a URL.
bool IsAbsolutePath(std::u16string_view path);

// The name under the folder. An absolute name stands alone; a name starting
// with a separator goes under the folder's drive. Empty parts give the other.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
// Separators made uniform ('\', or '/' in URLs), doubled ones and "." removed,
// ".." taken back (never above the root), no trailing separator but at a root.
std::u16string NormalizePath(std::u16string_view path);
// The folder that holds path (normalised); empty at a root.
std::u16string ParentPath(std::u16string_view path);
// True for a root: "C:\", "C:", "\\server\share", "http://host/" or "\".
bool IsTopLevel(std::u16string_view path);

// Classes of ClassifyText.
enum class TextClass : int {
    Empty = 0,
    Name = 1,      // a bare name
    Relative = 2,  // a relative path
    DrivePath = 3, // "C:\..." or "C:..."
    Rooted = 4,    // "\..." without a drive
    Unc = 5,
    Url = 6,
    NotText = 7,   // holds a character that no name may hold
};
enum class ClassifyQuery : int {
    PathClass = 0,  // what kind of path the text is
    TextClass = 4,  // Name, or NotText when a character \ / : * ? " < > | or a control code appears
};
TextClass ClassifyText(std::u16string_view text, ClassifyQuery query);

// A name that stays inside the folder it is joined to: not empty, not "." or
// "..", no character ClassifyText refuses, and no device name (CON, NUL,
// COM1, LPT1 ... with or without an extension), which Windows would open in
// place of a file.
bool IsPlainChildName(std::u16string_view name);
bool IsDeviceName(std::u16string_view name);

// The form of an absolute drive or UNC path that the file functions take past
// MAX_PATH ("\\?\C:\..." or "\\?\UNC\server\share\..."), normalised first
// because that form turns off the system's own normalising. Other texts come
// back as they are.
std::u16string ToExtendedPath(std::u16string_view path);

}  // namespace qn::vda
