#pragma once
// What the entry helper hands a candidate popup while a field is typed into:
// the text before the caret (without a selection that ends there), the
// reading being composed, and where the popup goes beside the field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn::assist {

// The field's text before the caret, less a selection that ends at the caret.
std::u16string SearchText(std::u16string_view text, std::u16string_view selected, std::size_t caret);

struct CandidateRequest {
    std::u16string prefix;   // the search text without half- and full-width spaces
    std::u16string reading;  // of the composition, half-width katakana
    bool prefixHasText = false;
    std::int32_t fieldValue = 0;  // chosen by the page that registered the field
};

// Search texts this long are not looked up at all.
inline constexpr std::size_t kMaxSearchText = 60;

// Nothing when the search text is too long, or when there is neither a
// prefix nor a reading to search for (the popup then hides or empties).
std::optional<CandidateRequest> MakeRequest(std::u16string_view searchText, std::u16string_view reading,
                                            std::int32_t fieldValue);

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct ScreenPoint {
    int x = 0, y = 0;
};
// Below the field, 12 pixels a character after the search text's start;
// above it when it does not fit below and there is more room above; kept on
// the screen sideways.
ScreenPoint PopupPosition(const ScreenRect& field, int popupWidth, int popupHeight, std::size_t searchLength,
                          const ScreenRect& screen);

}  // namespace qn::assist
