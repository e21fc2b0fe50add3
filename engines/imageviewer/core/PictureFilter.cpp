#include "imageviewer/core/PictureFilter.h"

namespace qn::iview {

namespace {

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerAsciiText(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        c = LowerAscii(c);
    return out;
}

}  // namespace

std::u16string LowerExtension(std::u16string_view fileName)
{
    const std::size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0)
        return {};
    return LowerAsciiText(fileName.substr(dot + 1));
}

CPictureFilter::CPictureFilter(std::u16string_view patterns)
{
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(u';', start);
        if (end == std::u16string_view::npos)
            end = patterns.size();
        std::u16string_view one = patterns.substr(start, end - start);
        while (!one.empty() && one.front() == u' ')
            one.remove_prefix(1);
        while (!one.empty() && one.back() == u' ')
            one.remove_suffix(1);
        if (one == u"*" || one == u"*.*")
            all_ = true;
        else if (one.size() > 2 && one.substr(0, 2) == u"*.")
            extensions_.push_back(LowerAsciiText(one.substr(2)));
        start = end + 1;
    }
    if (extensions_.empty())
        all_ = true;
}

bool CPictureFilter::Matches(std::u16string_view fileName) const
{
    if (all_)
        return true;
    const std::u16string extension = LowerExtension(fileName);
    if (extension.empty())
        return false;
    for (const std::u16string& wanted : extensions_)
        if (wanted == extension)
            return true;
    return false;
}

}  // namespace qn::iview
