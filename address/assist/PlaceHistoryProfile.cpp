#include "address/assist/PlaceHistoryProfile.h"

#include <string>

#include "misc/core/Cp932.h"

namespace {

std::u16string PlaceHistoryText(const CString& text) {
    return qn::misc::Cp932ToUtf16(std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())));
}

bool ToPlaceHistoryBytes(const std::u16string& text, std::string& out) {
    bool mapped = true;
    out = qn::misc::Utf16ToCp932(text, &mapped);
    return mapped;
}

}  // namespace

CPlaceHistoryProfile::CPlaceHistoryProfile() : CDialogProfile(kProfileId) { Load(kExchangeLoad); }

void CPlaceHistoryProfile::ExchangeItem(int item, int kind, int mode) {
    if (item == 1 && kind == kItemStringList)
        ExchangeStringList(item, m_texts, kind, mode);
}

std::vector<qn::assist::PlaceRow> CPlaceHistoryProfile::Rows() const {
    std::vector<qn::assist::PlaceRow> rows;
    for (std::size_t i = 0; i + 1 < m_texts.size() && rows.size() < qn::assist::CPlaceNameCandidates::kMaxHistory;
         i += 2) {
        qn::assist::PlaceRow row{PlaceHistoryText(m_texts[i]), PlaceHistoryText(m_texts[i + 1]), 0};
        if (!row.name.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

void CPlaceHistoryProfile::Store(const std::vector<qn::assist::PlaceRow>& rows) {
    m_texts.clear();
    for (const qn::assist::PlaceRow& row : rows) {
        if (m_texts.size() / 2 >= qn::assist::CPlaceNameCandidates::kMaxHistory)
            break;
        std::string name, reading;
        if (row.name.empty() || !ToPlaceHistoryBytes(row.name, name) || !ToPlaceHistoryBytes(row.reading, reading))
            continue;
        m_texts.emplace_back(name.c_str(), static_cast<int>(name.size()));
        m_texts.emplace_back(reading.c_str(), static_cast<int>(reading.size()));
    }
    Load(kExchangeSave);
}
