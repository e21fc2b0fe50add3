#include "address/assist/core/EntryRequest.h"

#include <algorithm>

namespace qn::assist {

std::u16string SearchText(std::u16string_view text, std::u16string_view selected, std::size_t caret) {
    std::u16string_view kept = text.substr(0, std::min(caret, text.size()));
    if (!selected.empty() && selected.size() <= kept.size() && kept.ends_with(selected))
        kept.remove_suffix(selected.size());
    return std::u16string(kept);
}

std::optional<CandidateRequest> MakeRequest(std::u16string_view searchText, std::u16string_view reading,
                                            std::int32_t fieldValue) {
    if (searchText.size() >= kMaxSearchText)
        return std::nullopt;
    CandidateRequest request;
    for (char16_t ch : searchText)
        if (ch != u' ' && ch != u'\u3000')
            request.prefix += ch;
    request.prefixHasText = !request.prefix.empty();
    request.reading = reading;
    request.fieldValue = fieldValue;
    if (request.prefix.empty() && request.reading.empty())
        return std::nullopt;
    return request;
}

ScreenPoint PopupPosition(const ScreenRect& field, int popupWidth, int popupHeight, std::size_t searchLength,
                          const ScreenRect& screen) {
    ScreenPoint at;
    at.x = field.left + 12 * static_cast<int>(searchLength) + 12;
    const bool fitsBelow = field.bottom + popupHeight < screen.bottom;
    const bool moreRoomBelow = screen.bottom - field.bottom > field.top - screen.top;
    at.y = fitsBelow || moreRoomBelow ? field.bottom - 2 : field.top - popupHeight + 1;
    const int width = std::min(screen.right - screen.left, popupWidth);
    if (at.x < screen.left)
        at.x = screen.left;
    else if (at.x + width > screen.right)
        at.x = screen.right - width;
    return at;
}

}  // namespace qn::assist
