#include "address/dialogs/LimitEditToChars.h"

#include <string>

#include "text/core/LineBreak.h"
#include "uilib/text/WideString.h"

namespace {

// Moves a cut back until it splits neither a surrogate pair nor a kana from
// its voicing mark.
std::size_t BackToCharBoundary(std::wstring_view name, std::size_t cut)
{
    while (cut > 0 && cut < name.size()) {
        const auto before = static_cast<char16_t>(name[cut - 1]);
        const auto at = static_cast<char16_t>(name[cut]);
        if (qn::text::IsHighSurrogate(before) && qn::text::IsLowSurrogate(at))
            --cut;
        else if (qn::text::IsVoicingOf(before, at))
            --cut;
        else
            break;
    }
    return cut;
}

}  // namespace

std::size_t NameCutLength(std::wstring_view name, std::size_t maxChars)
{
    return name.size() <= maxChars ? name.size() : BackToCharBoundary(name, maxChars);
}

std::size_t NameCutLengthCp932(std::wstring_view name, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    std::size_t at = 0;
    while (at < name.size()) {
        const bool pair = at + 1 < name.size() && qn::text::IsHighSurrogate(static_cast<char16_t>(name[at])) &&
                          qn::text::IsLowSurrogate(static_cast<char16_t>(name[at + 1]));
        const std::size_t units = pair ? 2 : 1;
        bytes += WideToCp932(name.substr(at, units)).size();
        if (bytes > maxBytes)
            break;
        at += units;
    }
    return BackToCharBoundary(name, at);
}

namespace {

std::wstring TextOf(HWND edit)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

// What the edit's own limit counts for a text.
std::size_t UnitsOf(HWND edit, const std::wstring& text)
{
    return ::IsWindowUnicode(edit) ? text.size() : WideToCp932(text).size();
}

}  // namespace

bool LimitEditToChars(HWND edit, std::size_t maxChars)
{
    std::wstring text = TextOf(edit);
    const bool cut = text.size() > maxChars;
    if (cut) {
        text.resize(NameCutLength(text, maxChars));
        ::SetWindowTextW(edit, text.c_str());
        ::SendMessageW(edit, EM_SETSEL, text.size(), text.size());
        ::MessageBeep(MB_ICONWARNING);
    }
    // Full: no room for one more unit; else room for maxChars double-byte characters.
    const std::size_t limit = text.size() >= maxChars || cut ? UnitsOf(edit, text)
                              : ::IsWindowUnicode(edit)       ? maxChars
                                                              : 2 * maxChars;
    ::SendMessageW(edit, EM_LIMITTEXT, limit, 0);
    return cut;
}
