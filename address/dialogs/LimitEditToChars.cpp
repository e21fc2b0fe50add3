#include "address/dialogs/LimitEditToChars.h"

#include <string>

#include "text/core/LineBreak.h"
#include "uilib/text/WideString.h"

std::size_t NameCutLength(std::wstring_view name, std::size_t maxChars)
{
    if (name.size() <= maxChars)
        return name.size();
    std::size_t cut = maxChars;
    while (cut > 0) {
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
