#include "address/assist/core/AreaCodeRows.h"

#include <algorithm>

#include "postal/core/ZipLookup.h"

namespace qn::assist {

namespace {

// The municipalities of a prefecture that an exchange area's name stands for:
// 四日市 → 四日市市, 札幌 → 札幌市's wards, 東京 → the wards of 東京都.
bool AreaNamesMunicipality(std::u16string_view area, std::u16string_view prefecture, std::u16string_view name) {
    const std::u16string stem(area);
    for (const char16_t* suffix : {u"", u"市", u"町", u"村"})
        if (name == stem + suffix)
            return true;
    if (name.starts_with(stem + u"市"))  // a city's wards listed as municipalities
        return true;
    return prefecture == stem + u"都" && name.ends_with(u"区");
}

void AddArea(const postal::CZipLookup& lookup, const AreaCodeArea& area, const std::u16string& lead,
             std::vector<std::u16string>& rows) {
    std::uint32_t prefectureKey = 0;
    for (const postal::PlaceEntry& prefecture : lookup.Prefectures())
        if (prefecture.name == area.prefecture)
            prefectureKey = prefecture.key;
    std::vector<postal::PlaceEntry> cities;
    if (prefectureKey != 0)
        lookup.Children(prefectureKey, cities);
    bool any = false;
    std::vector<postal::PlaceEntry> towns;
    for (const postal::PlaceEntry& city : cities) {
        if (!AreaNamesMunicipality(area.place, area.prefecture, city.name))
            continue;
        any = true;
        const std::u16string cityRow = lead + city.name;
        rows.push_back(cityRow);
        if (lookup.Children(city.key, towns) < 0)
            continue;
        for (const postal::PlaceEntry& town : towns)
            rows.push_back(cityRow + kAreaRowSpace + town.name);
    }
    if (!any)
        rows.push_back(lead + area.place);
}

}  // namespace

std::vector<std::u16string> AreaCodeRows(const postal::CZipLookup* lookup, const std::vector<const AreaCodeArea*>& areas,
                                         bool withPrefecture) {
    std::vector<std::u16string> rows;
    for (const AreaCodeArea* area : areas) {
        const std::u16string lead = withPrefecture ? area->prefecture + kAreaRowSpace : std::u16string();
        if (lookup)
            AddArea(*lookup, *area, lead, rows);
        else
            rows.push_back(lead + area->place);
    }
    return rows;
}

std::u16string AreaRowPlace(std::u16string_view row) {
    std::u16string place;
    for (char16_t ch : row)
        if (ch != kAreaRowSpace && ch != u' ')
            place.push_back(ch);
    return place;
}

}  // namespace qn::assist
