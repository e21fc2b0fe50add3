#include "filer/core/TypedName.h"

#include "filer/core/PathTexts.h"
#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool HasWildcard(std::u16string_view text) { return text.find_first_of(u"*?") != std::u16string_view::npos; }

// The components after the drive or share: each must be a name a file may
// have. "." and ".." are moves the user typed, not names.
bool ComponentsAreNames(std::u16string_view path, bool lastMayBePattern)
{
    const qn::vda::PathParts parts = qn::vda::SplitPath(path);
    std::u16string rest = parts.folder + parts.fileName;
    std::vector<std::u16string> names = SplitPathComponents(rest);
    if (names.empty() && !rest.empty())
        names.push_back(rest);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::u16string name = names[i];
        StripTrailingSeparators(name);
        while (!name.empty() && qn::vda::IsSeparator(name.front()))
            name.erase(0, 1);  // a rooted path's first separator
        if (name.empty() || name == u"." || name == u"..")
            continue;
        if (lastMayBePattern && i + 1 == names.size()) {
            std::u16string plain = name;
            std::erase_if(plain, [](char16_t c) { return c == u'*' || c == u'?'; });
            if (plain.empty() || qn::vda::ClassifyText(plain, qn::vda::ClassifyQuery::TextClass) != qn::vda::TextClass::NotText)
                continue;
            return false;
        }
        if (!qn::vda::IsPlainChildName(name))
            return false;
    }
    return true;
}

std::u16string LastComponent(std::u16string_view path)
{
    const std::size_t cut = path.find_last_of(u"\\/");
    return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

TypedNameOutcome WithMessage(std::uint32_t code)
{
    TypedNameOutcome out;
    out.kind = TypedNameOutcome::Message;
    out.message = code;
    return out;
}

}  // namespace

bool SameExtension(std::u16string_view a, std::u16string_view b)
{
    auto norm = [](std::u16string_view e) {
        std::u16string s;
        for (char16_t c : e)
            s += Fold(c);
        return s == u"htm" ? std::u16string(u"html") : s;
    };
    return norm(a) == norm(b);
}

std::u16string ExtensionOf(std::u16string_view name)
{
    const std::u16string last = LastComponent(name);
    const std::size_t dot = last.rfind(u'.');
    return dot == std::u16string::npos || dot == 0 ? std::u16string() : last.substr(dot + 1);
}

bool ParseQuotedNames(std::u16string_view text, std::vector<std::u16string>& names)
{
    names.clear();
    if (text.find(u'"') == std::u16string_view::npos) {
        if (!text.empty())
            names.emplace_back(text);
        return true;
    }
    std::size_t i = 0;
    for (;;) {
        const std::size_t open = text.find(u'"', i);
        if (open == std::u16string_view::npos)
            return true;
        const std::size_t close = text.find(u'"', open + 1);
        if (close == std::u16string_view::npos) {
            names.clear();
            return false;
        }
        if (close > open + 1)
            names.emplace_back(text.substr(open + 1, close - open - 1));
        i = close + 1;
    }
}

TypedNameOutcome ResolveTypedName(std::u16string_view folder, std::u16string_view typed,
                                  const TypedNameRequest& request, const PathProbe& probe)
{
    const bool save = request.mode == DialogMode::Save || request.mode == DialogMode::SavePick;
    const bool selectFolder = request.mode == DialogMode::SelectFolder;
    if (request.mode != DialogMode::Open && !save && !selectFolder)
        return {};  // no other kind of dialog accepts anything

    std::vector<std::u16string> names;
    if (request.severalNames && !save) {
        if (!ParseQuotedNames(typed, names) || (names.empty() && typed.find(u'"') != std::u16string_view::npos))
            return WithMessage(kMsgNameNotValid);
        if (names.size() > 1) {
            TypedNameOutcome out;
            for (const std::u16string& name : names) {
                if (!ComponentsAreNames(name, false))
                    return WithMessage(kMsgNameHasBadChars);
                const std::u16string path = qn::vda::NormalizePath(qn::vda::JoinPath(folder, name));
                if (probe(path) != PathKindFound::File)
                    return WithMessage(kMsgNameNotValid);
                out.paths.push_back(path);
            }
            out.kind = TypedNameOutcome::Accept;
            out.folder = qn::vda::NormalizePath(folder);
            return out;
        }
    } else if (!typed.empty()) {
        names.emplace_back(typed);
    }

    if (names.empty()) {
        TypedNameOutcome out;
        if (selectFolder || request.folderAccepted) {
            out.kind = TypedNameOutcome::Accept;
            out.paths.push_back(qn::vda::NormalizePath(folder));
            out.folder = out.paths.back();
        }
        return out;  // an empty name in a file dialog: nothing to do
    }
    std::u16string name = names.front();

    if (HasWildcard(LastComponent(name)) && !selectFolder) {
        if (!ComponentsAreNames(name, true))
            return WithMessage(kMsgNameHasBadChars);
        const std::u16string joined = qn::vda::JoinPath(folder, name);
        const std::size_t cut = joined.find_last_of(u"\\/");
        const std::u16string where = qn::vda::NormalizePath(joined.substr(0, cut + 1));
        if (probe(where) != PathKindFound::Folder)
            return WithMessage(kMsgFolderNotFound);
        TypedNameOutcome out;
        out.kind = TypedNameOutcome::Filter;
        out.folder = where;
        out.pattern = joined.substr(cut + 1);
        return out;
    }
    if (!ComponentsAreNames(name, false))
        return WithMessage(kMsgNameHasBadChars);

    const bool endsInSeparator = qn::vda::IsSeparator(name.back());
    if (save && !endsInSeparator) {
        // Windows drops trailing blanks and periods: the name saved is the name shown.
        std::u16string last = LastComponent(name);
        const std::size_t keep = name.size() - last.size();
        TrimTrailingDots(last, true);
        if (last.empty())
            return WithMessage(kMsgNameNotValid);
        name = name.substr(0, keep) + last;
    }
    std::u16string path = qn::vda::NormalizePath(qn::vda::JoinPath(folder, name));
    const PathKindFound found = probe(path);

    TypedNameOutcome out;
    if (found == PathKindFound::Folder) {
        if (request.folderAccepted) {
            out.kind = TypedNameOutcome::Accept;
            out.paths.push_back(path);
            out.folder = qn::vda::ParentPath(path);
            if (out.folder.empty())
                out.folder = path;  // a drive chosen whole
        } else {
            out.kind = TypedNameOutcome::EnterFolder;
            out.folder = path;
        }
        return out;
    }
    if (endsInSeparator || selectFolder)
        return WithMessage(kMsgFolderNotFound);
    if (probe(qn::vda::ParentPath(path)) != PathKindFound::Folder)
        return WithMessage(kMsgFolderNotFound);
    if (save && !request.extensions.empty()) {
        const std::u16string ext = ExtensionOf(path);
        bool known = false;
        for (const std::u16string& e : request.extensions)
            known = known || (!ext.empty() && SameExtension(e, ext));
        if (!known && !request.extensions.front().empty()) {
            path += u'.';
            path += request.extensions.front();
            name += u'.';
            name += request.extensions.front();
        }
    }
    if (request.mode == DialogMode::Open && probe(path) != PathKindFound::File)
        return WithMessage(kMsgNameNotValid);
    out.kind = TypedNameOutcome::Accept;
    out.paths.push_back(path);
    out.folder = qn::vda::ParentPath(path);
    out.completedName = name;
    return out;
}

}  // namespace filer
