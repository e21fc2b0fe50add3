#include "address/assist/core/AreaCodeDictionary.h"

#include <algorithm>
#include <optional>

#include "address/assist/core/FieldLineText.h"
#include "misc/core/Cp932.h"

namespace qn::assist {

namespace {

bool IsPrefix(std::string_view text) {
    return text.size() >= 2 && text.size() <= 8 && text[0] == '0' &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::optional<std::size_t> SmallNumber(std::string_view text) {
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    std::size_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(ch - '0');
    }
    return value;
}

// A place's text: UTF-8 that comes back unchanged, without control characters.
std::optional<std::u16string> PlaceText(std::string_view utf8) {
    if (utf8.empty())
        return std::nullopt;
    std::u16string text = misc::Utf8ToUtf16(utf8);
    if (misc::Utf16ToUtf8(text) != utf8)
        return std::nullopt;
    if (std::any_of(text.begin(), text.end(), [](char16_t ch) { return ch < 0x20 || ch == 0xFFFD; }))
        return std::nullopt;
    return text;
}

}  // namespace

std::string PhoneDigits(std::string_view number) {
    std::string digits;
    for (char ch : number)
        if (ch >= '0' && ch <= '9')
            digits.push_back(ch);
    return digits;
}

CAreaCodeDictionary::OpenStatus CAreaCodeDictionary::Open(const std::filesystem::path& file) {
    Close();
    const std::optional<std::string> text = ReadDictionaryFile(file);
    return text ? OpenText(*text) : OpenStatus::Missing;
}

CAreaCodeDictionary::OpenStatus CAreaCodeDictionary::OpenText(std::string_view text) {
    Close();
    std::vector<AreaCodeArea> areas;
    std::vector<NumberForm> forms;
    std::string source;
    const auto take = [&](const std::vector<std::string_view>& fields) {
        if (fields.size() < 2 || !IsPrefix(fields[1]))
            return false;
        if (fields[0] == "A" && fields.size() == 5) {
            // A, prefix, area-code length, prefecture, place
            const std::optional<std::size_t> length = SmallNumber(fields[2]);
            const std::optional<std::u16string> prefecture = PlaceText(fields[3]);
            const std::optional<std::u16string> place = PlaceText(fields[4]);
            if (!length || *length < 2 || *length > 5 || !prefecture || !place)
                return false;
            areas.push_back({std::string(fields[1]), static_cast<int>(*length), *prefecture, *place});
            return true;
        }
        if (fields[0] == "F" && fields.size() == 3) {
            // F, prefix, the group lengths ("3,3,4")
            NumberForm form{std::string(fields[1]), {}};
            std::string_view groups = fields[2];
            while (!groups.empty()) {
                const std::size_t comma = groups.find(',');
                const std::optional<std::size_t> length = SmallNumber(groups.substr(0, comma));
                if (!length || *length == 0)
                    return false;
                form.groups.push_back(*length);
                groups = comma == std::string_view::npos ? std::string_view() : groups.substr(comma + 1);
            }
            if (form.groups.size() != 3)
                return false;
            forms.push_back(std::move(form));
            return true;
        }
        return false;
    };
    if (!ReadFieldLines(text, {"# PORTACD area codes", "# source="}, take, source) || areas.empty())
        return OpenStatus::Damaged;
    std::sort(areas.begin(), areas.end(), [](const AreaCodeArea& a, const AreaCodeArea& b) { return a.prefix < b.prefix; });
    std::sort(forms.begin(), forms.end(), [](const NumberForm& a, const NumberForm& b) { return a.prefix < b.prefix; });
    areas_ = std::move(areas);
    forms_ = std::move(forms);
    source_ = std::move(source);
    open_ = true;
    return OpenStatus::Ok;
}

void CAreaCodeDictionary::Close() {
    areas_.clear();
    forms_.clear();
    source_.clear();
    open_ = false;
}

const AreaCodeArea* CAreaCodeDictionary::LongestArea(std::string_view digits) const {
    const AreaCodeArea* best = nullptr;
    for (const AreaCodeArea& area : areas_)
        if (digits.starts_with(area.prefix) && (!best || area.prefix.size() > best->prefix.size()))
            best = &area;
    return best;
}

AreaCodeSearchResult CAreaCodeDictionary::Search(std::string_view key) const {
    AreaCodeSearchResult result;
    if (!open_)
        return result;
    result.status = AreaCodeSearchStatus::NothingFound;
    const std::string digits = PhoneDigits(key);
    result.foundNumber = digits;
    if (digits.size() < 2 || digits[0] != '0' || digits.size() > kMaxKeyDigits)
        return result;

    std::vector<const AreaCodeArea*> matched;
    if (const AreaCodeArea* longest = LongestArea(digits)) {
        matched.push_back(longest);
    } else {
        for (const AreaCodeArea& area : areas_)
            if (area.prefix.starts_with(digits))
                matched.push_back(&area);
    }
    if (matched.empty())
        return result;
    for (const AreaCodeArea* area : matched) {
        const bool seen = std::any_of(result.areas.begin(), result.areas.end(), [&](const AreaCodeArea* other) {
            return other->prefecture == area->prefecture && other->place == area->place;
        });
        if (!seen)
            result.areas.push_back(area);
    }
    result.status = AreaCodeSearchStatus::Found;

    // Area code and exchange, where every area found splits the digits alike.
    const auto length = static_cast<std::size_t>(matched.front()->areaLength);
    const bool oneLength = std::all_of(matched.begin(), matched.end(), [&](const AreaCodeArea* area) {
        return static_cast<std::size_t>(area->areaLength) == length;
    });
    if (oneLength && digits.size() > length) {
        const std::size_t exchangeEnd = std::min(digits.size(), kAreaAndExchangeDigits);
        result.foundNumber = digits.substr(0, length) + "-" + digits.substr(length, exchangeEnd - length);
    }
    return result;
}

std::vector<std::size_t> CAreaCodeDictionary::GroupLengths(std::string_view digits) const {
    for (const NumberForm& form : forms_) {
        std::size_t total = 0;
        for (std::size_t g : form.groups)
            total += g;
        if (digits.starts_with(form.prefix) && digits.size() == total)
            return form.groups;
    }
    constexpr std::size_t kFixedLineDigits = kAreaAndExchangeDigits + 4;
    if (digits.size() != kFixedLineDigits)
        return {};
    const AreaCodeArea* area = LongestArea(digits);
    if (!area)
        return {};
    const auto length = static_cast<std::size_t>(area->areaLength);
    return {length, kAreaAndExchangeDigits - length, 4};
}

std::string CAreaCodeDictionary::FormatNumber(std::string_view digits) const {
    const std::vector<std::size_t> groups = GroupLengths(digits);
    if (groups.empty())
        return std::string(digits);
    std::string text;
    std::size_t at = 0;
    for (std::size_t g : groups) {
        if (!text.empty())
            text.push_back('-');
        text.append(digits.substr(at, g));
        at += g;
    }
    return text;
}

}  // namespace qn::assist
