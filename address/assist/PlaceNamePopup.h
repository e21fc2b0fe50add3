#pragma once
// CPlaceNamePopup (dialog 3510): while an address is typed, the places that
// can come next (prefectures, the places below the one typed, house-number
// suffixes), narrowed by the reading being typed. The postal dictionary stays
// open while its field is typed in, and goes when the popup is closed or the
// field is left.
#include "address/assist/CandidatePopup.h"
#include "address/assist/core/PlaceNameCandidates.h"

namespace qn::postal {
class CZipLookup;
}

class CPlaceNamePopup : public CCandidatePopup {
public:
    static constexpr UINT kTemplateId = 3510;
    CPlaceNamePopup(CEntryHelper& helper, int fontSize);
    ~CPlaceNamePopup() override;

protected:
    LRESULT Search(const qn::assist::CandidateRequest& request) override;
    LRESULT Update(const qn::assist::CandidateRequest& request) override;
    LRESULT Accept() override;
    void Reset() override;
    void SetQueryText(const std::u16string& text) override;

private:
    const qn::postal::CZipLookup* OpenDictionary();
    void CloseDictionary();
    // Shows what the candidates hold; false when there is nothing.
    bool ShowRows();

    qn::assist::CPlaceNameCandidates m_candidates;
    bool m_open = false;
};
