#pragma once
// CCardTmplSoujuMimai: the send/receive grid of the tabbed card: up to
// five card kinds over three years; with more than five kinds a button
// pages to the others.
#include "address/card/CardTmplSouju.h"

class CCardTmplSoujuMimai : public CCardTmplSouju {
public:
    static constexpr int kTemplateId = 1117;
    static constexpr int kNextKinds = 16687;
    static constexpr int kRows = 5;
    static constexpr int kYears = 3;
    // The kind name of row r is in RowBase(r) - 21.
    static constexpr int RowLabel(int row) { return RowBase(row) - 21; }

    CCardTmplSoujuMimai() : CCardTmplSouju(kRows, kYears) {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RefreshKinds() override;
    void SetFirstKind(int position) override;

private:
    void ShowRows();
};
