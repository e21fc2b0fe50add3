/*
 * Answers a search by postal code, address or company name with display rows. SearchPostal settles
 * which search is meant, one of the By functions finds the matching record numbers in the
 * dictionary's sorted tables or place tree, and RowCollector turns them into rows until the limit
 * is reached. Rows keep the order in which they were found, so that order decides what a small
 * limit cuts off.
 */
#include "postal/core/PostalSearch.h"

#include <algorithm>

namespace qn::postal {
namespace {

// Builds the rows for record numbers handed to it and refuses more once the limit is reached. It
// borrows the lookup, the dictionary and the request, which must outlive it. Repeated records are
// not filtered out.
class RowCollector {
public:
    RowCollector(const CZipLookup& lookup, const SearchRequest& request, std::size_t limit)
        : z_(lookup), d_(lookup.Dictionary()), request_(request), limit_(limit)
    {
    }

    // A limit of 0 is full from the start, so nothing is collected.
    bool Full() const { return rows_.size() >= limit_; }
    // Moves the rows out, so this is the last call on a collector.
    std::vector<SearchRow> Take() { return std::move(rows_); }

    void AddCode(std::uint32_t codeIndex)
    {
        // Tested here as well as in the loops, since ByCode adds its records without asking Full
        // itself.
        if (Full()) {
            return;
        }
        const CodeRecord c = d_.Code(codeIndex);
        // Address 1 stops at the town; a building and the remark go to address 2.
        std::uint32_t town = c.place;
        std::u16string rest;
        // A level 4 place lies below the town: its name opens address 2, and its parent takes its
        // place in address 1. The mask keeps the low 28 bits of the key, which are the parent's
        // index.
        if (d_.Place(town).level == 4) {
            rest = d_.Text(d_.Place(town).name);
            town = d_.Place(town).parentKey & 0x0FFFFFFFu;
        }
        rest += d_.Text(c.remark);
        rows_.push_back({c.code, z_.PlaceAddress(town, request_.withPref), rest, {}});
    }

    // The address comes from the company's own record, not from the place tree, so it keeps the
    // spelling stored there.
    void AddCorp(std::uint32_t corpIndex)
    {
        if (Full()) {
            return;
        }
        const CorpRecord corp = d_.Corp(corpIndex);
        std::u16string name(d_.Text(corp.name));
        // Shortens the displayed name alone; ByCompany compares the stored normName.
        if (request_.abbreviate) {
            name = AbbreviateLegalForms(name);
        }
        std::u16string a1;
        if (request_.withPref) {
            a1 += d_.Text(corp.pref);
        }
        a1 += d_.Text(corp.city);
        a1 += d_.Text(corp.town);
        rows_.push_back({corp.code, a1, std::u16string(d_.Text(corp.address2)), name});
    }

    // The place holds a run of positions in a separate list, and PlaceCode turns each position
    // into a code record number.
    void AddPlaceCodes(std::uint32_t place)
    {
        const PlaceRecord p = d_.Place(place);
        for (std::uint32_t i = 0; i < p.codeCount && !Full(); ++i) {
            AddCode(d_.PlaceCode(p.codeFirst + i));
        }
    }

    // Every code of a place and of the places below it.
    void AddPlaceTree(std::uint32_t place)
    {
        const PlaceRecord p = d_.Place(place);
        AddPlaceCodes(place);
        // Children have consecutive indexes. A place's own codes come before those below it, and a
        // full collector ends the descent.
        for (std::uint32_t i = 0; i < p.childCount && !Full(); ++i) {
            AddPlaceTree(p.firstChild + i);
        }
    }

private:
    const CZipLookup& z_;
    const CZipDictionary& d_;
    const SearchRequest& request_;
    std::size_t limit_;
    std::vector<SearchRow> rows_;
};

// Gives the half-open range of records with this code. The table must be sorted by code: with 10,
// 20, 20, 30 a search for 20 gives {1, 3}, and one for 25 gives the empty {3, 3}.
std::pair<std::uint32_t, std::uint32_t> Range(std::uint32_t count, std::uint32_t code,
                                              std::uint32_t (*codeAt)(const CZipDictionary&, std::uint32_t),
                                              const CZipDictionary& d)
{
    std::uint32_t lo = FirstNotBelow(0, count, [&](std::uint32_t mid) { return codeAt(d, mid) < code; });
    std::uint32_t end = lo;
    while (end < count && codeAt(d, end) == code) {
        ++end;
    }
    return {lo, end};
}

std::uint32_t CodeOfCodeRecord(const CZipDictionary& d, std::uint32_t i) { return d.Code(i).code; }
std::uint32_t CodeOfCorpRecord(const CZipDictionary& d, std::uint32_t i) { return d.Corp(i).code; }

void ByCode(RowCollector& rows, const CZipDictionary& d, const SearchRequest& r, bool residential, bool business)
{
    // Text that is not a postal code finds nothing, rather than falling back to another search.
    const auto code = ParsePostalCode(r.code);
    if (!code) {
        return;
    }
    if (residential) {
        const auto [first, last] = Range(static_cast<std::uint32_t>(d.CodeCount()), *code, CodeOfCodeRecord, d);
        for (std::uint32_t i = first; i < last; ++i) {
            rows.AddCode(i);
        }
    }
    // Companies come after the residential codes, so they are the first to be lost to the limit.
    if (business) {
        const auto [first, last] = Range(static_cast<std::uint32_t>(d.CorpCount()), *code, CodeOfCorpRecord, d);
        for (std::uint32_t i = first; i < last; ++i) {
            rows.AddCorp(i);
        }
    }
}

void ByAddress(RowCollector& rows, const CZipLookup& z, const SearchRequest& r)
{
    const PlaceMatch m = z.Match(NormalizeFullAddress(r.address));
    // Depth counts the matched levels and serves below as an index less one, so 0 has to leave
    // here.
    if (m.depth == 0) {
        return;
    }
    // A building after the house numbers: its floors and the town's own codes.
    rows.AddPlaceTree(m.buildingAfterNumbers ? m.place[3] : m.place[static_cast<std::size_t>(m.depth - 1)]);
    // The building's rows come first. The town then adds its own codes without its children, or
    // its other buildings would be listed too.
    if (m.buildingAfterNumbers) {
        rows.AddPlaceCodes(m.place[2]);
    }
    // Every place of a name that several prefectures have.
    for (std::uint32_t other : m.others) {
        rows.AddPlaceTree(other);
    }
}

void ByCompany(RowCollector& rows, const CZipDictionary& d, const SearchRequest& r)
{
    // Names that start with what was typed, legal-form words ignored.
    const std::u16string key = CompanyKey(r.company);
    // An empty key is a prefix of any name and would list companies from the start of the table.
    if (key.empty()) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(d.CorpCount());
    // CorpByName runs in normName order, so names sharing a prefix stand together from the first
    // one not below the key. With AB, ABC, AC and the key AB, the walk starts at AB and stops at
    // AC.
    std::uint32_t lo = FirstNotBelow(0, count, [&](std::uint32_t mid) { return d.Text(d.Corp(d.CorpByName(mid)).normName) < key; });
    for (std::uint32_t i = lo; i < count && !rows.Full(); ++i) {
        const std::uint32_t corp = d.CorpByName(i);
        if (d.Text(d.Corp(corp).normName).substr(0, key.size()) != key) {
            break;
        }
        rows.AddCorp(corp);
    }
}

}  // namespace

std::vector<SearchRow> SearchPostal(const CZipLookup& lookup, const SearchRequest& request, std::size_t limit)
{
    const CZipDictionary& d = lookup.Dictionary();
    RowCollector rows(lookup, request, limit);
    if (!d.IsOpen()) {
        return rows.Take();
    }
    SearchKind kind = request.kind;
    // A free search takes the first field that will do: a valid code, then a company name if
    // companies are wanted, then the address. A code with companies wanted lists companies alone,
    // while an explicit CodeToAddress lists both.
    if (kind == SearchKind::Free) {
        if (ParsePostalCode(request.code)) {
            kind = request.companies ? SearchKind::CodeToCompany : SearchKind::CodeToAddress;
        } else if (request.companies && !request.company.empty()) {
            kind = SearchKind::CompanyToCode;
        } else {
            kind = SearchKind::AddressToCode;
        }
    }
    switch (kind) {
    case SearchKind::CodeToAddress:
        ByCode(rows, d, request, true, request.companies);
        break;
    case SearchKind::CodeToCompany:
        ByCode(rows, d, request, false, true);
        break;
    case SearchKind::AddressToCode:
        ByAddress(rows, lookup, request);
        break;
    case SearchKind::CompanyToCode:
    case SearchKind::CompanyFromNothing:
        ByCompany(rows, d, request);
        break;
    // Free has been replaced by a definite kind above; the case completes the switch.
    case SearchKind::Free:
        break;
    }
    return rows.Take();
}

}  // namespace qn::postal
