/*
 * Works on path strings alone, without touching the file system. FindRoot settles where the drive
 * part ends and whether the path is a URL, and splitting, joining and normalising build on that
 * answer. IsTopLevel and ParentPath normalise their input first, so they see uniform separators
 * and resolved "..". ClassifyText judges a text by its characters and its start; IsPlainChildName
 * adds the device-name test to it. No state is kept between calls.
 */
#include "viewsupport/core/DocPath.h"

#include <algorithm>
#include <vector>

namespace qn::vda {
namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool HasDrive(std::u16string_view p) { return p.size() >= 2 && IsAsciiLetter(p[0]) && p[1] == u':'; }

bool IsUncStart(std::u16string_view p) { return p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1]); }

// Length of "scheme://" when the path is a URL, else 0.
std::size_t SchemeLength(std::u16string_view p)
{
    std::size_t i = 0;
    while (i < p.size() && (IsAsciiLetter(p[i]) || (i > 0 && ((p[i] >= u'0' && p[i] <= u'9') || p[i] == u'+' ||
                                                              p[i] == u'-' || p[i] == u'.'))))
        ++i;
    if (i < 2 || p.substr(i, 3) != u"://")
        return 0;
    return i + 3;
}

struct Root {
    std::size_t length = 0;  // characters of the drive part
    // When set, only '/' separates; a backslash is then an ordinary character of the URL.
    bool url = false;
};

// Gives p.size() when no separator follows, so callers can use the result as an end position
// without testing for npos.
std::size_t NextSeparator(std::u16string_view p, std::size_t from, bool url)
{
    for (std::size_t i = from; i < p.size(); ++i)
        if (url ? p[i] == u'/' : IsSeparator(p[i]))
            return i;
    return p.size();
}

Root FindRoot(std::u16string_view p)
{
    if (const std::size_t scheme = SchemeLength(p))
        return {NextSeparator(p, scheme, true), true};
    if (IsUncStart(p)) {
        // The root takes in server and share. For "\\server\share\x" the server ends at 8 and the
        // share at 14, so the length is 14. With no share, the root is the whole text.
        const std::size_t server = NextSeparator(p, 2, false);
        return {server < p.size() ? NextSeparator(p, server + 1, false) : server, false};
    }
    if (HasDrive(p))
        return {2, false};
    return {};
}

char16_t SeparatorFor(bool url) { return url ? u'/' : u'\\'; }

}  // namespace

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsUrl(std::u16string_view path) { return SchemeLength(path) != 0; }

bool IsAbsolutePath(std::u16string_view path)
{
    // "C:docs" and a bare "C:" fail here, because without the separator they depend on the drive's
    // current folder.
    return IsUrl(path) || IsUncStart(path) || (HasDrive(path) && path.size() > 2 && IsSeparator(path[2]));
}

PathKind GetPathKind(std::u16string_view path, const DriveKindFn& driveKind)
{
    if (IsUrl(path))
        return PathKind::Url;
    if (IsUncStart(path))
        return PathKind::Network;
    if (HasDrive(path) && driveKind) {
        char16_t letter = path[0];
        // HasDrive has already limited the character to an ASCII letter, so subtracting 32 turns
        // 'c' into 'C', and driveKind only gets capitals.
        if (letter >= u'a')
            letter = static_cast<char16_t>(letter - 32);
        return driveKind(letter);
    }
    return PathKind::Unknown;
}

PathParts SplitPath(std::u16string_view path)
{
    PathParts parts;
    const Root root = FindRoot(path);
    parts.drive = path.substr(0, root.length);
    const std::u16string_view rest = path.substr(root.length);
    std::size_t last = std::u16string_view::npos;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (root.url ? rest[i] == u'/' : IsSeparator(rest[i]))
            last = i;
    const std::size_t nameStart = last == std::u16string_view::npos ? 0 : last + 1;
    parts.folder = rest.substr(0, nameStart);
    parts.fileName = rest.substr(nameStart);
    // The dots of "." and ".." are not extension dots. Any other name is cut at its last dot, so
    // ".profile" has the extension "profile" and an empty title.
    if (parts.fileName != u"." && parts.fileName != u"..") {
        const std::size_t dot = parts.fileName.rfind(u'.');
        if (dot != std::u16string::npos)
            parts.extension = parts.fileName.substr(dot + 1);
    }
    return parts;
}

std::u16string PathTitle(const PathParts& parts)
{
    if (parts.fileName == u"." || parts.fileName == u"..")
        return parts.fileName;
    const std::size_t dot = parts.fileName.rfind(u'.');
    return dot == std::u16string::npos ? parts.fileName : parts.fileName.substr(0, dot);
}

std::u16string PathWithoutExtension(std::u16string_view path)
{
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder + PathTitle(parts);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name)
{
    if (name.empty())
        return std::u16string(folder);
    // HasDrive is tested too because IsAbsolutePath refuses "D:x", which still names its own drive
    // and cannot go under folder.
    if (folder.empty() || IsAbsolutePath(name) || HasDrive(name))
        return std::u16string(name);
    const Root root = FindRoot(folder);
    const char16_t sep = SeparatorFor(root.url);
    std::u16string out;
    // A name with two leading separators was returned above as a UNC path, so removing one
    // character is enough. "C:\docs" joined with "\x" gives "C:\x".
    if (IsSeparator(name[0])) {
        out = folder.substr(0, root.length);
        out += sep;
        name.remove_prefix(1);
    } else {
        out = folder;
        if (!IsSeparator(out.back()))
            out += sep;
    }
    out += name;
    return out;
}

std::u16string NormalizePath(std::u16string_view path)
{
    if (path.empty())
        return {};
    const Root root = FindRoot(path);
    const char16_t sep = SeparatorFor(root.url);
    std::u16string head(path.substr(0, root.length));
    // FindRoot accepts either slash in a UNC root, so "//server/share" has to be rewritten here;
    // the loop below only handles what follows the root.
    if (!root.url && IsUncStart(head)) {
        head[0] = head[1] = u'\\';
        for (char16_t& c : head)
            if (c == u'/')
                c = u'\\';
    }
    std::u16string_view rest = path.substr(root.length);
    // A drive followed by a separator, a UNC root, a URL or a leading
    // separator make the remainder start at the root.
    const bool rooted = (!rest.empty() && IsSeparator(rest[0])) || IsUncStart(path) || root.url;
    // The segments are views into path and nothing is copied until the output is built. They act
    // as a stack: "C:\a\b\..\c" pushes a and b, pops b, then pushes c, giving "C:\a\c".
    std::vector<std::u16string_view> segments;
    std::size_t i = 0;
    while (i < rest.size()) {
        const std::size_t end = NextSeparator(rest, i, root.url);
        const std::u16string_view seg = rest.substr(i, end - i);
        i = end + 1;
        if (seg.empty() || seg == u".")
            continue;
        if (seg == u"..") {
            // A ".." with nothing left to cancel is dropped under a root, but kept in a relative
            // path, where it still means something: "a\..\..\b" becomes "..\b".
            if (!segments.empty() && segments.back() != u"..")
                segments.pop_back();
            else if (!rooted)
                segments.push_back(seg);
            continue;
        }
        segments.push_back(seg);
    }
    std::u16string out = head;
    if (rooted && (!segments.empty() || !IsUncStart(path)))
        out += sep;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (k > 0)
            out += sep;
        out += segments[k];
    }
    // A relative path whose segments all cancel, such as "a\..", names the current folder; an
    // empty result would read as no path.
    if (out.empty())
        out = u".";
    return out;
}

bool IsTopLevel(std::u16string_view path)
{
    if (path.empty())
        return false;
    // Normalising first lets a path that climbs back to its root count as one: "C:\docs\.."
    // becomes "C:\".
    const std::u16string n = NormalizePath(path);
    const Root root = FindRoot(n);
    if (root.length == 0)
        return n.size() == 1 && IsSeparator(n[0]);
    return n.size() <= root.length + 1;
}

std::u16string ParentPath(std::u16string_view path)
{
    const std::u16string n = NormalizePath(path);
    if (path.empty() || IsTopLevel(n))
        return {};
    const Root root = FindRoot(n);
    std::size_t last = std::u16string::npos;
    for (std::size_t i = root.length; i < n.size(); ++i)
        if (root.url ? n[i] == u'/' : IsSeparator(n[i]))
            last = i;
    // No separator behind the root: a bare "card.pco" has no parent to name and gives an empty
    // string, while "C:card.pco" gives "C:".
    if (last == std::u16string::npos)
        return root.length > 0 ? n.substr(0, root.length) : std::u16string();
    // The separator right after the root stays ("C:\"), except for UNC roots.
    if (last == root.length && !IsUncStart(n))
        return n.substr(0, last + 1);
    return n.substr(0, last);
}

TextClass ClassifyText(std::u16string_view text, ClassifyQuery query)
{
    if (text.empty())
        return TextClass::Empty;
    if (query == ClassifyQuery::TextClass) {
        for (char16_t c : text)
            if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
                return TextClass::NotText;
        return TextClass::Name;
    }
    // Tested before the character check, since a URL may hold characters refused below, such as
    // the '?' of a query.
    if (IsUrl(text))
        return TextClass::Url;
    // The colon is missing from this list because a drive needs one; the tests below decide where
    // it may stand.
    for (char16_t c : text)
        if (c < 0x20 || std::u16string_view(u"*?\"<>|").find(c) != std::u16string_view::npos)
            return TextClass::NotText;
    const std::size_t colon = text.find(u':');
    if (IsUncStart(text))
        return TextClass::Unc;
    // The search starts behind the drive's own colon, so "C:\a" passes and "C:\a:b" is refused.
    if (HasDrive(text))
        return text.find(u':', 2) == std::u16string_view::npos ? TextClass::DrivePath : TextClass::NotText;
    if (colon != std::u16string_view::npos)
        return TextClass::NotText;
    if (IsSeparator(text[0]))
        return TextClass::Rooted;
    for (char16_t c : text)
        if (IsSeparator(c))
            return TextClass::Relative;
    return TextClass::Name;
}

bool IsDeviceName(std::u16string_view name)
{
    // What counts is the part before the first dot, trailing blanks ignored.
    std::u16string_view stem = name.substr(0, std::min(name.find(u'.'), name.size()));
    while (!stem.empty() && stem.back() == u' ')
        stem.remove_suffix(1);
    // Converts ASCII letters only, so the result does not depend on a locale.
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    std::u16string s;
    for (char16_t c : stem)
        s += upper(c);
    if (s == u"CON" || s == u"PRN" || s == u"AUX" || s == u"NUL" || s == u"CONIN$" || s == u"CONOUT$")
        return true;
    return s.size() == 4 && (s.starts_with(u"COM") || s.starts_with(u"LPT")) && s[3] >= u'1' && s[3] <= u'9';
}

bool IsPlainChildName(std::u16string_view name)
{
    // ClassifyText would accept "." and ".." as names, since they hold no refused character.
    if (name.empty() || name == u"." || name == u"..")
        return false;
    // The TextClass query is needed here: PathClass would let "a\b" through as a relative path.
    return ClassifyText(name, ClassifyQuery::TextClass) != TextClass::NotText && !IsDeviceName(name);
}

std::u16string ToExtendedPath(std::u16string_view path)
{
    // Relative texts, "\docs" and "C:docs" come back unchanged, because completing them would take
    // a current folder or drive that is not known here.
    if (path.starts_with(u"\\\\?\\") || IsUrl(path) || !IsAbsolutePath(path))
        return std::u16string(path);
    std::u16string n = NormalizePath(path);
    // substr(2) drops the two leading backslashes, which the prefix replaces: "\\server\share\a"
    // becomes "\\?\UNC\server\share\a".
    if (IsUncStart(n))
        return u"\\\\?\\UNC\\" + n.substr(2);
    if (n.size() == 2)
        n += u'\\';  // "C:" alone names the drive's root here
    return u"\\\\?\\" + n;
}

}  // namespace qn::vda
