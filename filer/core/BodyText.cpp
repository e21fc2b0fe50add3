#include "filer/core/BodyText.h"

#include <algorithm>

#include "misc/core/Cp932.h"

namespace filer {

BodyTextFinder::BodyTextFinder(std::u16string_view text)
{
    if (text.empty())
        return;
    std::string utf16;
    for (char16_t unit : text) {
        utf16.push_back(static_cast<char>(unit & 0xFF));
        utf16.push_back(static_cast<char>(unit >> 8));
    }
    m_forms.push_back(utf16);
    const std::string utf8 = qn::misc::Utf16ToUtf8(text);
    if (utf8 != utf16)
        m_forms.push_back(utf8);
    // A text code page 932 cannot hold (𠮷) has no such form: its "?" would
    // match other texts.
    bool mapped = true;
    const std::string cp932 = qn::misc::Utf16ToCp932(text, &mapped);
    if (mapped && std::find(m_forms.begin(), m_forms.end(), cp932) == m_forms.end())
        m_forms.push_back(cp932);
    for (const std::string& form : m_forms)
        m_longest = std::max(m_longest, form.size());
}

bool BodyTextFinder::Feed(std::string_view bytes)
{
    if (m_found || m_forms.empty())
        return m_found;
    std::string window = m_tail;
    window.append(bytes);
    for (const std::string& form : m_forms) {
        if (window.find(form) != std::string::npos) {
            m_found = true;
            return true;
        }
    }
    const std::size_t keep = std::min(window.size(), m_longest - 1);
    m_tail.assign(window, window.size() - keep, keep);
    return false;
}

void BodyTextFinder::Reset()
{
    m_tail.clear();
    m_found = false;
}

}  // namespace filer
