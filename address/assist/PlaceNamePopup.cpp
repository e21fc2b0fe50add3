#include "address/assist/PlaceNamePopup.h"

#include <algorithm>

#include "address/assist/DictionaryFolders.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/PlaceHistoryProfile.h"
#include "postal/core/ZipLibrary.h"

namespace {

bool SamePlaceHistory(const std::vector<qn::assist::PlaceRow>& a, const std::vector<qn::assist::PlaceRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.reading == y.reading;
    });
}

}  // namespace

CPlaceNamePopup::CPlaceNamePopup(CEntryHelper& helper, int fontSize) : CCandidatePopup(kTemplateId, helper, fontSize)
{
    // The prefectures chosen before, in this run or an earlier one.
    m_candidates.SetHistory(CPlaceHistoryProfile().Rows());
}

CPlaceNamePopup::~CPlaceNamePopup() { CloseDictionary(); }

const qn::postal::CZipLookup* CPlaceNamePopup::OpenDictionary()
{
    qn::postal::CZipLibrary& library = qn::postal::CZipLibrary::Instance();
    if (!m_open) {
        if (library.Open(PostalDictionaryFolder()) != 0)
            return nullptr;
        m_open = true;
    }
    return library.Lookup();
}

void CPlaceNamePopup::CloseDictionary()
{
    if (m_open)
        qn::postal::CZipLibrary::Instance().Close();
    m_open = false;
}

void CPlaceNamePopup::Reset()
{
    m_candidates.Clear();
    CloseDictionary();
}

bool CPlaceNamePopup::ShowRows()
{
    std::vector<std::pair<std::u16string, std::u16string>> rows;
    for (const qn::assist::PlaceRow& row : m_candidates.Rows())
        rows.emplace_back(row.name, row.reading);
    SetRows(rows);
    return !rows.empty();
}

LRESULT CPlaceNamePopup::Search(const qn::assist::CandidateRequest& request)
{
    // The dictionary stays open while the field is typed in: it is large,
    // and reading it again per keystroke made typing lag behind.
    m_candidates.Clear();
    const qn::postal::CZipLookup* lookup = OpenDictionary();
    if (!lookup)
        return 0;
    std::u16string composition;
    Helper().GetCompositionText(composition);
    if (m_candidates.ShowForRequest(*lookup, {request.prefix, request.reading, composition}) && ShowRows()) {
        ShowAtField();
        return 1;
    }
    m_candidates.Clear();
    ClearRows();
    if (::IsWindowVisible(m_hWnd)) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        Helper().NotifyPopupClosed();
    }
    return 0;
}

LRESULT CPlaceNamePopup::Update(const qn::assist::CandidateRequest& request)
{
    const qn::postal::CZipLookup* lookup = OpenDictionary();
    if (!lookup)
        return 0;
    std::u16string composition;
    Helper().GetCompositionText(composition);
    const bool shown = m_candidates.UpdateForRequest(*lookup, {request.prefix, request.reading, composition});
    if (!shown)
        return 0;
    ShowRows();
    return 1;
}

void CPlaceNamePopup::SetQueryText(const std::u16string& text)
{
    if (!text.empty()) {
        qn::assist::CandidateRequest request;
        request.prefix = text;
        request.prefixHasText = true;
        request.fieldValue = Helper().CurrentFieldValue();
        if (!Search(request))
            Reset();
        return;
    }
    if (m_candidates.ShowHistory() && ShowRows())
        ShowAtField();
}

LRESULT CPlaceNamePopup::Accept()
{
    const int row = SelectedRow();
    const qn::postal::CZipLookup* lookup = OpenDictionary();
    if (row < 0 || !lookup)
        return 0;
    const std::vector<qn::assist::PlaceRow> before = m_candidates.History();
    const auto choice = m_candidates.Choose(*lookup, static_cast<std::size_t>(row));
    if (!choice)
        return 0;
    if (!SamePlaceHistory(before, m_candidates.History()))
        CPlaceHistoryProfile().Store(m_candidates.History());
    const bool more = !choice->close && !m_candidates.Rows().empty();
    Helper().InsertCandidate(choice->name, choice->reading, choice->done ? 1 : 0);
    if (more) {
        // On to the places below what was chosen.
        ShowRows();
        ShowAtField();
    } else if (choice->close) {
        HidePopup();
    } else {
        ClearRows();
    }
    return 1;
}
