#pragma once
// CPlaceHistoryProfile: the prefectures last chosen in the place popup,
// kept from run to run as one list of texts, name and reading alternating,
// most recent first. The store holds code page 932 text: a pair that would
// not come back as it was is left out rather than kept damaged.
#include <vector>

#include "address/assist/core/PlaceNameCandidates.h"
#include "services/settings/DialogProfile.h"

class CPlaceHistoryProfile : public CDialogProfile {
public:
    static constexpr WORD kProfileId = 98;

    CPlaceHistoryProfile();
    void ExchangeItem(int item, int kind, int mode) override;

    // The stored pairs (at most the popup's history size); a lone name at
    // the end is dropped.
    std::vector<qn::assist::PlaceRow> Rows() const;
    // Stores the rows and saves the record.
    void Store(const std::vector<qn::assist::PlaceRow>& rows);

private:
    std::vector<CString> m_texts;  // item 1
};
