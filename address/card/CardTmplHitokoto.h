#pragma once
// CCardTmplHitokoto: the greeting (ひと言) a record's card of one kind
// carries, for a run of years, with (on pages that have them) the send and
// receive marks of the same years. A greeting is written 500 ms after the
// last change or at once when it loses the focus, on the same pause as the
// card's items; the kind chosen is kept from run to run.
#include <string>
#include <vector>

#include "address/card/CardChild.h"
#include "address/card/core/MimaiMarks.h"

class CCardTmplHitokoto : public CCardChild {
public:
    static constexpr int kKindList = 16457;
    static constexpr int kFirstComment = 16454;
    static constexpr int kLastComment = 16456;
    static constexpr int kFirstSend = 16460;
    static constexpr int kFirstReceive = 16463;
    static constexpr int kSampleSentences = 16459;

    CCardTmplHitokoto(int years, bool hasMarks, bool keepsYearInCard);

    bool LoadRecord(int rid) override;
    void CommitItem(int item) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    int Kind() const { return m_kind; }
    int FirstYear() const { return m_firstYear; }
    // The greeting that sample sentences go into: the one last focused.
    int CurrentComment() const { return m_currentComment; }
    // A sample sentence into the current greeting (replacing it or at the
    // caret), written at once. Line breaks become spaces: a greeting is one line.
    void TakeSampleSentence(const std::u16string& text, bool replace);
    // 文例集: the sample-sentence dialog for the current greeting.
    void OpenSampleSentences();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The years shown start here; the page shows the record again.
    virtual void SetFirstYear(int year);
    int Years() const { return m_years; }
    void Reload();
    // Before the first load: the years start here.
    void StartAtYear(int year) { m_firstYear = year; }
    // The page shows the record and lets nothing be written from it.
    void MakeReadOnly() { m_readOnly = true; }
    // Shows another kind (one the book has) in the list, without keeping
    // it as the page's choice; the caller loads the record again.
    bool ShowKind(int kind);
    // Whether the book has send/receive kinds to show.
    bool HasKinds() const { return !m_kinds.empty(); }

private:
    bool IsComment(int id) const { return id >= kFirstComment && id < kFirstComment + m_years; }
    void BuildKindList();
    void OnKindChosen();
    void OnMarkClicked(int control);
    void CommitComment(int control);

    int m_years;
    bool m_hasMarks;
    bool m_keepsYearInCard;
    bool m_readOnly = false;
    bool m_loading = false;
    std::vector<MimaiKindInfo> m_kinds;
    int m_kind = 1;
    int m_firstYear = 0;
    int m_currentComment = kFirstComment;
    // The marks shown: send marks of the years, then their receive marks.
    std::vector<int> m_marks;
};
