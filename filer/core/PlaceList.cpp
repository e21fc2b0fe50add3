#include "filer/core/PlaceList.h"

#include "filer/core/PathTexts.h"
#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

bool SamePath(std::u16string_view a, std::u16string_view b)
{
    const std::u16string x = qn::vda::NormalizePath(a), y = qn::vda::NormalizePath(b);
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (UpperAscii(x[i]) != UpperAscii(y[i]))
            return false;
    return true;
}

// The folders from the root down to path, root first.
std::vector<std::u16string> Chain(std::u16string_view path)
{
    std::vector<std::u16string> chain;
    for (std::u16string p = qn::vda::NormalizePath(path); !p.empty(); p = qn::vda::ParentPath(p)) {
        chain.insert(chain.begin(), p);
        if (qn::vda::IsTopLevel(p))
            break;
    }
    return chain;
}

std::u16string LastName(const std::u16string& path)
{
    if (qn::vda::IsTopLevel(path))
        return path;
    std::vector<std::u16string> parts = SplitPathComponents(path);
    std::u16string name = parts.empty() ? path : parts.back();
    StripTrailingSeparators(name);
    return name;
}

}  // namespace

PlaceList BuildPlaceList(const std::vector<Place>& tops, const std::vector<std::u16string>& roots,
                         std::u16string_view current)
{
    PlaceList list;
    const std::vector<std::u16string> chain = current.empty() ? std::vector<std::u16string>{} : Chain(current);
    bool placed = false;
    const bool wanted = !chain.empty();
    for (const Place& top : tops) {
        if (wanted && !placed && SamePath(top.path, current)) {
            list.current = list.places.size();
            placed = true;
        }
        list.places.push_back({top.path, top.name, 0});
    }
    auto addChain = [&] {
        list.places.push_back({chain[0], chain[0], 0});
        for (std::size_t i = 1; i < chain.size(); ++i)
            list.places.push_back({chain[i], LastName(chain[i]), int(i)});
        list.current = list.places.size() - 1;
        placed = true;
    };
    for (const std::u16string& root : roots) {
        if (wanted && !placed && SamePath(root, chain[0]))
            addChain();
        else
            list.places.push_back({root, root, 0});
    }
    if (wanted && !placed && qn::vda::IsAbsolutePath(chain[0]))
        addChain();  // a share or a drive not in the list
    if (!placed)
        list.current = list.places.size();
    return list;
}

}  // namespace filer
