#pragma once
// What the place-name popup lists while an address is typed: the prefectures,
// then the places below the one the text before the caret names, narrowed by
// the reading being typed, and house-number suffixes (3丁目, 3番地 ...) once
// digits follow a place. Also the prefectures chosen before (newest first).
// The window around it only shows the rows and passes the keys on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::postal {
class CZipLookup;
}

namespace qn::assist {

struct PlaceRow {
    std::u16string name;
    std::u16string reading;  // half-width katakana
    std::uint32_t key = 0;   // the dictionary's place; 0 for history and suffix rows
};

enum class PlaceListShows { Nothing, Candidates, Level, History, Suffixes };

struct PlaceRequest {
    std::u16string_view prefix;       // the field's text before the caret, spaces removed
    std::u16string_view reading;      // of the composition, half-width katakana
    std::u16string_view composition;  // the composition as typed ("3ちょうめ")
};

struct PlaceChoice {
    std::u16string name, reading;  // what goes into the field
    bool done = false;             // the next change of the field does not reopen the popup
    bool close = false;            // the popup closes after the insertion
};

class CPlaceNameCandidates {
public:
    static constexpr std::size_t kMaxHistory = 9;

    // A request while hidden: loads the level the prefix leads to and shows
    // what fits the reading. False when there is nothing to show.
    bool ShowForRequest(const postal::CZipLookup& lookup, const PlaceRequest& request);
    // A request while shown: narrows the loaded level.
    bool UpdateForRequest(const postal::CZipLookup& lookup, const PlaceRequest& request);
    // An empty field: the prefectures chosen before.
    bool ShowHistory();
    // Enter on a row: what to insert; the next level is loaded when there is one.
    std::optional<PlaceChoice> Choose(const postal::CZipLookup& lookup, std::size_t row);
    void Clear();

    PlaceListShows Shows() const { return shows_; }
    const std::vector<PlaceRow>& Rows() const;
    int Level() const { return level_; }

    // Pairs of name and reading, newest first, as stored between runs.
    const std::vector<PlaceRow>& History() const { return history_; }
    void SetHistory(std::vector<PlaceRow> history);

private:
    bool LoadBelow(const postal::CZipLookup& lookup, std::u16string_view prefix);
    bool ShowSuffixes(const PlaceRequest& request);
    void Remember(const PlaceRow& prefecture);

    int level_ = 0;  // 1 prefectures, 2-4 below, -1 the prefix names no place
    std::vector<PlaceRow> levelRows_;
    std::vector<PlaceRow> candidates_;
    std::vector<PlaceRow> suffixes_;
    std::u16string lastReading_;
    PlaceListShows shows_ = PlaceListShows::Nothing;
    std::vector<PlaceRow> history_;
};

}  // namespace qn::assist
