#pragma once
// CPersonNamePopup (dialog 3511): while a name is typed, the surnames or
// given names whose reading is the one being typed, from the personal-name
// dictionary. 姓 / 名 choose which, 全一致 exact or prefix matching, the
// toggle a larger popup.
#include <string>
#include <vector>

#include "address/assist/CandidatePopup.h"
#include "address/assist/core/NameDictionary.h"

class CPersonNamePopup : public CCandidatePopup {
public:
    static constexpr UINT kTemplateId = 3511;
    static constexpr int kSurname = 12069;
    static constexpr int kGivenName = 12070;
    static constexpr int kExactMatch = 12059;
    static constexpr int kEnlarge = 98;
    static constexpr UINT_PTR kSearchTimer = 1;

    // Reads the stored switches (profile 105); the destructor stores them.
    CPersonNamePopup(CEntryHelper& helper, int fontSize);
    ~CPersonNamePopup() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT Search(const qn::assist::CandidateRequest& request) override;
    LRESULT Update(const qn::assist::CandidateRequest& request) override;
    LRESULT Accept() override;

private:
    void RunSearch(bool hideWhenEmpty);
    // 1 the same question as before, 0 new candidates, -1 none.
    int Query();
    void ShowMode();

    qn::assist::CNameDictionary m_dictionary;
    qn::assist::NameKind m_mode = qn::assist::NameKind::Surname;
    std::u16string m_reading;
    std::u16string m_lastKey;
    qn::assist::NameKind m_lastMode = qn::assist::NameKind::Surname;
    std::vector<const qn::assist::NameEntry*> m_names;
    bool m_pending = false;
};

// Whether prefix matching is on and the popup enlarged, kept between runs.
struct PersonNamePopupSettings {
    bool prefixMatching = false;
    bool enlarged = false;
};
PersonNamePopupSettings& PersonNameSettings();
