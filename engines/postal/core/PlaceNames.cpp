#include "postal/core/PlaceNames.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "postal/core/AddressNormalizer.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLibrary.h"
#include "postal/core/ZipLookup.h"

namespace qn::postal {
namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == 0x3000; }

// How a municipality's own name divides: "佐波郡玉村町" into its county and
// town, "仙台市若林区" into the designated city and its ward; the length of
// the first part in the name's matching form, 0 when it does not divide.
struct NameDivision {
    std::size_t firstLength = 0;
    PlaceNameKind first = PlaceNameKind::Municipality;
    PlaceNameKind second = PlaceNameKind::Municipality;
};

NameDivision DivisionOf(std::u16string_view name)
{
    NameDivision d;
    if (name.size() < 4)
        return d;
    const char16_t last = name.back();
    if (last == u'町' || last == u'村') {
        // The county ends at the first 郡 that leaves a town's name after it
        // (赤穂郡上郡町, 余市郡余市町); a 郡 inside a city's name never gets here.
        for (std::size_t k = 1; k + 2 < name.size(); ++k) {
            if (name[k] == u'郡') {
                d.firstLength = NormalizeKey(name.substr(0, k + 1)).size();
                d.first = PlaceNameKind::County;
                d.second = PlaceNameKind::Municipality;
                return d;
            }
        }
    } else if (last == u'区') {
        // A designated city's ward: the ward's name follows the city's last 市.
        const std::size_t k = name.rfind(u'市');
        if (k != std::u16string_view::npos && k >= 1 && k + 2 < name.size()) {
            d.firstLength = NormalizeKey(name.substr(0, k + 1)).size();
            d.first = PlaceNameKind::Municipality;
            d.second = PlaceNameKind::Ward;
        }
    }
    return d;
}

// The wards of the designated cities: the ward's matching form and the
// city's whole matching form. Kept for the last dictionary asked.
struct WardEntry {
    std::u16string ward;
    std::u16string city;
};

std::vector<WardEntry> WardsOf(const CZipDictionary& dic)
{
    struct Cache {
        std::mutex mutex;
        const CZipDictionary* dictionary = nullptr;
        std::size_t places = 0, size = 0;
        std::vector<WardEntry> wards;
    };
    static Cache cache;
    std::lock_guard lock(cache.mutex);
    if (cache.dictionary == &dic && cache.places == dic.PlaceCount() && cache.size == dic.Info().fileSize)
        return cache.wards;
    std::vector<WardEntry> wards;
    for (std::uint32_t p = 0; p < dic.PrefectureCount(); ++p) {
        const PlaceRecord pref = dic.Place(p);
        for (std::uint32_t c = pref.firstChild; c < pref.firstChild + pref.childCount; ++c) {
            const std::u16string_view name = dic.Text(dic.Place(c).name);
            const NameDivision d = DivisionOf(name);
            if (d.second != PlaceNameKind::Ward)
                continue;
            std::u16string city = NormalizeKey(name);
            if (d.firstLength < city.size())
                wards.push_back({city.substr(d.firstLength), std::move(city)});
        }
    }
    cache.dictionary = &dic;
    cache.places = dic.PlaceCount();
    cache.size = dic.Info().fileSize;
    cache.wards = wards;
    return wards;
}

// Input span of the matching form's [from, to).
std::pair<std::size_t, std::size_t> InputSpan(const NormalizedText& norm, std::size_t from, std::size_t to)
{
    return {norm.begin[from], norm.end[to - 1]};
}

class SpanWriter {
public:
    SpanWriter(std::u16string_view address, const NormalizedText& norm, std::size_t start)
        : address_(address), norm_(norm), end_(start)
    {
    }
    // Adds the name at [from, to) of the matching form; `reachBack` takes in
    // what lies between the previous name and this one (大字 and 字, which the
    // matching form drops, or a Kyoto street), blanks excepted.
    void Add(std::size_t from, std::size_t to, PlaceNameKind kind, bool reachBack = true)
    {
        if (to <= from || to > norm_.text.size())
            return;
        auto [begin, end] = InputSpan(norm_, from, to);
        if (begin < end_ || end <= begin)
            return;
        if (reachBack)
            while (begin > end_ && !IsBlank(address_[begin - 1]))
                --begin;
        names_.push_back({begin, end, kind});
        end_ = end;
    }
    std::vector<PlaceName> Take() { return std::move(names_); }

private:
    std::u16string_view address_;
    const NormalizedText& norm_;
    std::size_t end_;
    std::vector<PlaceName> names_;
};

// The municipality at [from, to) of the matching form, divided as its
// dictionary name divides when the whole name is written there.
void AddMunicipality(SpanWriter& out, const CZipDictionary& dic, std::uint32_t city, std::size_t from, std::size_t to)
{
    const std::u16string_view name = dic.Text(dic.Place(city).name);
    const NameDivision d = DivisionOf(name);
    if (d.firstLength > 0 && to - from == NormalizeKey(name).size()) {
        out.Add(from, from + d.firstLength, d.first);
        out.Add(from + d.firstLength, to, d.second);
    } else {
        out.Add(from, to, PlaceNameKind::Municipality);
    }
}

void AddBelowMunicipality(SpanWriter& out, const PlaceMatch& m)
{
    if (m.depth >= 3)
        out.Add(m.start[2], m.end[2], PlaceNameKind::Town);
    if (m.depth >= 4)
        out.Add(m.start[3], m.end[3], PlaceNameKind::SubArea, !m.buildingAfterNumbers);
}

// "緑区三室": a ward written without its city. The cities that have the ward
// are tried with their own name in front; the one whose towns go furthest
// into the address answers.
std::optional<PlaceMatch> WardWithoutCity(const CZipLookup& lookup, const NormalizedText& norm, std::size_t pos,
                                          std::size_t& wardLength)
{
    std::optional<PlaceMatch> best;
    const std::u16string_view rest = std::u16string_view(norm.text).substr(pos);
    for (const WardEntry& w : WardsOf(lookup.Dictionary())) {
        if (!rest.starts_with(w.ward))
            continue;
        NormalizedText trial;
        trial.text = w.city.substr(0, w.city.size() - w.ward.size());
        const std::size_t prefix = trial.text.size();
        trial.text += rest;
        trial.begin.assign(prefix, 0);
        trial.end.assign(prefix, 0);
        trial.begin.insert(trial.begin.end(), norm.begin.begin() + static_cast<std::ptrdiff_t>(pos), norm.begin.end());
        trial.end.insert(trial.end.end(), norm.end.begin() + static_cast<std::ptrdiff_t>(pos), norm.end.end());
        PlaceMatch m = lookup.Match(trial);
        if (m.depth < 3 || m.start[1] != 0 || m.end[1] != w.city.size())
            continue;
        // Back into the address's own matching form.
        for (std::size_t level = 2; level < 4; ++level) {
            if (m.depth > static_cast<int>(level)) {
                m.start[level] = m.start[level] - prefix + pos;
                m.end[level] = m.end[level] - prefix + pos;
            }
        }
        if (!best || m.depth > best->depth || (m.depth == best->depth && m.end[m.depth - 1] > best->end[best->depth - 1])) {
            best = m;
            wardLength = w.ward.size();
        }
    }
    return best;
}

}  // namespace

std::vector<PlaceName> PlaceNamesOfAddress(const CZipLookup& lookup, std::u16string_view address)
{
    const CZipDictionary& dic = lookup.Dictionary();
    if (!dic.IsOpen())
        return {};
    const NormalizedText norm = NormalizeFullAddress(address);
    if (norm.text.empty())
        return {};
    const std::size_t start = LeadingPostalCodeLength(address);
    SpanWriter out(address, norm, start);
    const PlaceMatch m = lookup.Match(norm);
    const bool prefectureWritten = m.place[0] != kNoIndex && m.end[0] > m.start[0];
    if (m.depth >= 2) {
        if (prefectureWritten)
            out.Add(m.start[0], m.end[0], PlaceNameKind::Prefecture);
        AddMunicipality(out, dic, m.place[1], m.start[1], m.end[1]);
        AddBelowMunicipality(out, m);
        return out.Take();
    }
    const std::size_t pos = prefectureWritten ? m.end[0] : 0;
    std::size_t wardLength = 0;
    if (const std::optional<PlaceMatch> ward = WardWithoutCity(lookup, norm, pos, wardLength)) {
        if (prefectureWritten)
            out.Add(m.start[0], m.end[0], PlaceNameKind::Prefecture);
        out.Add(pos, pos + wardLength, PlaceNameKind::Ward);
        AddBelowMunicipality(out, *ward);
        return out.Take();
    }
    if (prefectureWritten)
        out.Add(m.start[0], m.end[0], PlaceNameKind::Prefecture);
    return out.Take();
}

namespace {

struct SharedDictionary {
    std::mutex mutex;
    std::filesystem::path folder;
    bool tried = false;
    std::unique_ptr<CZipDictionary> dictionary;
    std::unique_ptr<CZipLookup> lookup;
};

SharedDictionary& Shared()
{
    static SharedDictionary shared;
    return shared;
}

}  // namespace

void SetPlaceNameDictionaryFolder(const std::filesystem::path& folder)
{
    SharedDictionary& s = Shared();
    std::lock_guard lock(s.mutex);
    if (s.folder == folder && !folder.empty())
        return;
    s.folder = folder;
    s.tried = false;
    s.lookup.reset();
    s.dictionary.reset();
}

bool HasPlaceNameDictionaryFolder()
{
    SharedDictionary& s = Shared();
    std::lock_guard lock(s.mutex);
    return !s.folder.empty();
}

const CZipLookup* PlaceNameDictionary()
{
    SharedDictionary& s = Shared();
    {
        std::lock_guard lock(s.mutex);
        if (!s.folder.empty() && !s.tried) {
            s.tried = true;
            try {
                auto dictionary = std::make_unique<CZipDictionary>();
                if (dictionary->OpenFile(s.folder / kDictionaryFileName) == OpenStatus::Ok) {
                    s.lookup = std::make_unique<CZipLookup>(*dictionary);
                    s.dictionary = std::move(dictionary);
                }
            } catch (const std::exception&) {
                s.lookup.reset();
                s.dictionary.reset();
            }
        }
        if (s.lookup)
            return s.lookup.get();
    }
    return CZipLibrary::Instance().Lookup();
}

}  // namespace qn::postal
