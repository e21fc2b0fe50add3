#pragma once
// CCardTmplSoujuMini: the send/receive strip: for one card kind, five
// years of send and receive marks as buttons. A click (or the space bar)
// steps the mark nothing → ○ → 喪 → nothing and writes it at once.
#include <vector>

#include "address/card/CardChild.h"
#include "address/card/core/MimaiMarks.h"

class CCardTmplSoujuMini : public CCardChild {
public:
    static constexpr int kTemplateId = 1124;
    static constexpr int kKindList = 16457;
    static constexpr int kEarlier = 16685;
    static constexpr int kLater = 16686;
    static constexpr int kFirstYearLabel = 16785;
    static constexpr int kFirstMark = 24697;
    static constexpr int kYears = 5;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    int FirstYear() const { return m_firstYear; }
    // The kind shown, 0 when the book defines none.
    int KindShown() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RefreshKinds();
    void ShowYears();
    void OnMarkClicked(int button);

    std::vector<MimaiKindInfo> m_kinds;
    int m_position = 1;  // the kind shown, 1-based in m_kinds
    int m_firstYear = 0;
    int m_marks[kYears * 2] = {};
};
